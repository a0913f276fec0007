#!/usr/bin/env bash
# The installed bash completions, as bash-completion loads them (from the prefix's
# share/bash-completion/completions), completing lines as a person would type them, with the
# installed programs on the PATH and a simulated bench of one USB and one serial reader.
#   check_completion.sh PREFIX
set -euo pipefail
prefix=$(cd "$1" && pwd)
. "$(dirname "$0")/checks.sh"
main=/usr/share/bash-completion/bash_completion
[ -f "$main" ] || { echo "bash-completion is missing (scripts/install-deps.sh test installs it)"; exit 1; }
dir=$prefix/share/bash-completion/completions

# completes LINE EXPECTED...: what bash offers at the end of LINE is exactly EXPECTED.
completes() {
  local line=$1; shift
  local program=${line%% *}
  local got
  got=$(cd "$work/cwd" && PATH=$prefix/bin:$PATH bash --norc --noprofile -c '
    source "$1"
    source "$2"
    line=$3
    COMP_LINE=$line COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    compspec=$(complete -p "${COMP_WORDS[0]}") || exit 1
    fn=${compspec#*-F }; fn=${fn%% *}
    "$fn" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$main" "$dir/$program" "$line" | tr '\n' ' ')
  local want
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  check "'$line<TAB>' offers: $want" sh -c "[ '$got' = '$want' ] || { echo 'offered: $got'; exit 1; }"
}

export VANTORSIM_BENCH=$work/bench VANTORSIM_STATE=$work/state
unset VANTORAPI_LIBRARY
printf 'reader usb luid=7\nreader serial port=3 luid=9\n' >"$VANTORSIM_BENCH"
mkdir -m 700 "$VANTORSIM_STATE"
mkdir -p "$work/cwd/templates"
touch "$work/cwd/front-desk.mag" "$work/cwd/notes.txt"

completes "zentrikctl ap" apply
completes "zentrikctl apply --rea" --reader
completes "zentrikctl apply " front-desk.mag templates
completes "zentrikctl apply front-desk.mag --reader " usb:1 port:3
# ":" ends a word for bash: what it puts in place of "p" is the rest of the selector.
completes "zentrikctl digest reader:p" port:3
completes "zentrikctl help fa" factory-reset
completes "vantorsim fail-" fail-flash fail-read fail-reset
completes "vantorsim swipe --reader " 1 2
completes "vantorsim swipe --sample t" track2 three
exit $fail
