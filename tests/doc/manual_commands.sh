#!/bin/sh
# The manual's example commands, taken from the PDF's text as a person copies them, run against
# the simulated bench: each must be plain ASCII (no typographic caret, minus or quote in place
# of the one a shell needs) and succeed as printed.
#   manual_commands.sh MANUAL.pdf BIN_DIR   (BIN_DIR holds vantorsim and zentrikctl)
set -u
pdf=$1
bin=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PATH=$bin:$PATH
export PATH
failed=0

# Examples are indented in the PDF (a display or a table's first column); prose starts at the
# margin. A table row's description follows after a wide gap.
pdftotext -layout "$pdf" - |
    sed -n 's/^ \{1,\}\(\(vantorsim\|zentrikctl\) .*\)$/\1/p' |
    sed 's/   .*$//' >"$work/commands"
# A caret or a quote that groff made typographic inside a command or an option's argument
# cannot be pasted into a shell either, wherever it stands in the text.
pdftotext -layout "$pdf" - | grep -n 'ˆ\|--[a-z0-9-]* [‘’]\|[‘’] --' >"$work/typographic"
if [ -s "$work/typographic" ]; then
    echo "typographic characters in a command:" >&2
    sed 's/^/    /' "$work/typographic" >&2
    failed=1
fi
count=$(wc -l <"$work/commands")
if [ "$count" -lt 10 ]; then
    echo "only $count example commands found in $pdf" >&2
    exit 1
fi

# Each group of commands on a bench of its own: the simulator's examples, then the fleet's
# (three readers, so "--reader 3" names one).
run() {
    cmd=$1
    if LC_ALL=C grep -q '[^ -~]' <<EOT
$cmd
EOT
    then
        echo "not plain ASCII: $cmd" >&2
        failed=1
        return
    fi
    ( cd "$work" && eval "$cmd" ) >"$work/out" 2>&1
    rc=$?
    # diff exits 1 when the two differ, as the manual says.
    case "$cmd" in zentrikctl\ diff\ *) [ $rc -le 1 ] && rc=0 ;; esac
    if [ $rc -ne 0 ]; then
        echo "exit $rc: $cmd" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
    else
        echo "ok: $cmd"
    fi
}

# Each program's examples on a bench and state folder of their own: NAME PROGRAM BENCH-LINES.
run_on_bench() {
    export VANTORSIM_STATE="$work/$1-state" VANTORSIM_BENCH="$work/$1-bench"
    printf '%b' "$3" >"$VANTORSIM_BENCH"
    while IFS= read -r cmd; do
        case "$cmd" in "$2 "*) run "$cmd" ;; esac
    done <"$work/commands"
}
run_on_bench sim vantorsim 'reader usb\nreader serial port=3\n'
run_on_bench fleet zentrikctl 'reader usb luid=1\nreader serial port=3 luid=2\nreader usb luid=3\n'
exit $failed
