#!/usr/bin/env bash
# The zentrik.readers collection driven by ansible-playbook as a fleet operator would: three tills
# on this machine (local connection), each with a simulated bench and state of its own; the
# third has a reader whose flash always fails. Checks:
#   1. the rollout changes the two good tills, fails the third naming its reader and the reason,
#      and still configures that till's other reader;
#   2. the same rollout again changes nothing;
#   3. --check --diff on fresh readers shows the differences and flashes nothing;
#   4. zentrik_reader_info's digests match the template's afterwards;
#   5. ansible-doc renders both modules;
#   6. mistakes (a reader that is not there, a template named like a reader or an option) fail
#      the task, which still reports the readers it changed (faults.yml checks each result).
#   run.sh BIN_DIR       (BIN_DIR holds zentrikctl and libVantorAPI.so)
# Exits 77 (skipped) when ansible-playbook is not installed.
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
for tool in ansible-playbook ansible-doc; do
  command -v $tool >/dev/null || { echo "$tool not found (apt-get install ansible-core): skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { # check WHAT COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}

export ANSIBLE_COLLECTIONS_PATH=$src ANSIBLE_HOME=$work/ansible-home
export ANSIBLE_LOCAL_TEMP=$work/tmp ANSIBLE_REMOTE_TEMP=$work/tmp
export ANSIBLE_NOCOLOR=1 ANSIBLE_FORCE_COLOR=0 ANSIBLE_STDOUT_CALLBACK=default
export ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_HOST_KEY_CHECKING=0 ANSIBLE_DEPRECATION_WARNINGS=0
export ANSIBLE_INVENTORY_UNPARSED_WARNING=0 ANSIBLE_LOCALHOST_WARNING=0
unset VANTORAPI_LIBRARY

# The playbooks, beside the template they copy from the controller (files/).
cp "$here/rollout.yml" "$here/audit.yml" "$here/faults.yml" "$work/"
mkdir -p "$work/files"
cp "$here/front-desk.mag" "$work/files/"

declare -A bench=(
  [till1]=$'reader usb luid=11\nreader usb luid=12\n'
  [till2]=$'reader usb luid=21\nreader serial port=3 luid=22\n'
  [till3]=$'reader usb luid=31 fail-flash=1000\nreader usb luid=32\n'
)
# inventory ROUND: fresh states for each round of tills.
inventory() {
  local round=$1 inv=$work/inventory-$1.yml
  printf 'tills:\n  hosts:\n' >"$inv"
  for till in till1 till2 till3; do
    local dir=$work/$round/$till
    mkdir -p "$dir/state"
    chmod 700 "$dir/state"
    printf '%s' "${bench[$till]}" >"$dir/bench"
    cat >>"$inv" <<EOF
    $till:
      ansible_connection: local
      ansible_python_interpreter: "{{ ansible_playbook_python }}"
      expected_usb: $(grep -c usb "$dir/bench")
      till_environment:
        PATH: "$bin:/usr/bin:/bin"
        VANTORSIM_BENCH: "$dir/bench"
        VANTORSIM_STATE: "$dir/state"
EOF
  done
  echo "$inv"
}
# play NAME INVENTORY PLAYBOOK [ARGS...]: runs it into $work/NAME.log, prints the recap.
play() {
  local name=$1 inv=$2 book=$3; shift 3
  (cd "$work" && ansible-playbook -i "$inv" "$book" "$@") >"$work/$name.log" 2>&1 || true
  echo "--- $name: ansible-playbook $book $*"
  sed -n '/^PLAY RECAP/,$p' "$work/$name.log"
}
# recap NAME HOST: "changed=N failed=N" of that host in that run.
recap() {
  grep -E "^$2 +:" "$work/$1.log" | grep -oE '(changed|failed)=[0-9]+' | tr '\n' ' ' | sed 's/ $//'
}
# same ROUND TILL READER: zentrikctl diff says the reader holds the template (exit status 0).
same() {
  VANTORSIM_BENCH=$work/$1/$2/bench VANTORSIM_STATE=$work/$1/$2/state \
    "$bin/zentrikctl" diff "$here/front-desk.mag" "reader:$3" >/dev/null
}
not() { ! "$@"; }
dump_on_failure() { [ $fail -eq 0 ] || cat "$work/$1.log"; }

# 1. The rollout.
inv=$(inventory first)
play first "$inv" rollout.yml
echo "till3: $(grep -E 'fatal: \[till3\]' "$work/first.log" | grep -o '"msg": "[^"]*"')"
check "till1 changed" [ "$(recap first till1)" = "changed=1 failed=0" ]
check "till2 changed" [ "$(recap first till2)" = "changed=1 failed=0" ]
check "till3 failed" [ "$(recap first till3)" = "changed=0 failed=1" ]
check "till3's failure names its reader and the reason" \
  grep -Eq 'fatal: \[till3\].*usb:1 \(USB1\): [^"]*flash' "$work/first.log"
check "till3's failure names that reader alone; its other reader was flashed" \
  sh -c "grep -E 'fatal: \[till3\]' '$work/first.log' | grep -Eq '\"failed_readers\": \[\"usb:1 \(USB1\): [^\"]*\"\]' &&
         grep -E 'fatal: \[till3\]' '$work/first.log' | grep -q '\"result\": \"flashed\", \"selector\": \"usb:2\"'"
for reader in till1:usb:1 till1:usb:2 till2:usb:1 till3:usb:2; do
  check "${reader%%:*} ${reader#*:} holds the template" same first ${reader%%:*} ${reader#*:}
done
check "till2's serial reader keeps its configuration" not same first till2 port:3
check "till3's failing reader keeps its configuration" not same first till3 usb:1
dump_on_failure first

# 2. The same rollout again: nothing left to change.
play second "$inv" rollout.yml
check "till1 unchanged" [ "$(recap second till1)" = "changed=0 failed=0" ]
check "till2 unchanged" [ "$(recap second till2)" = "changed=0 failed=0" ]
check "till3 fails again, changing nothing" [ "$(recap second till3)" = "changed=0 failed=1" ]
dump_on_failure second

# 4. The audit: every USB reader's digest is the template's (the assert in audit.yml); till3's
# failing reader still holds its old configuration.
play audit "$inv" audit.yml
check "the audit passes on the configured tills" \
  sh -c "[ '$(recap audit till1)' = 'changed=0 failed=0' ] && [ '$(recap audit till2)' = 'changed=0 failed=0' ]"
check "the audit fails the till whose reader kept its old configuration, naming it" \
  sh -c "[ '$(recap audit till3)' = 'changed=0 failed=1' ] && grep -E 'fatal: \[till3\]' '$work/audit.log' | grep -q \"usb:1'\""
dump_on_failure audit

# 3. Check mode with diffs on fresh readers: the differences, and not one flash.
inv=$(inventory check)
play check "$inv" rollout.yml --check --diff
for till in till1 till2 till3; do
  check "$till would change" [ "$(recap check $till)" = "changed=1 failed=0" ]
done
check "the diff shows the template's items" \
  sh -c "grep -q '^-quiet mode: on' '$work/check.log' || grep -Eq '^[-+].*quiet' '$work/check.log'"
check "no flash was written" sh -c "! ls '$work'/check/*/state/ | grep -q flash"
check "the readers keep their factory configuration" not same check till1 usb:1
dump_on_failure check

# 6. Mistakes, on fresh readers.
inv=$(inventory faults)
play faults "$inv" faults.yml
check "a missing reader or template fails the task, which still reports what it changed" \
  sh -c "grep -Eq '^till1 +:.* failed=0 .*ignored=5' '$work/faults.log'"
dump_on_failure faults

# 5. The documentation.
for module in zentrik_reader zentrik_reader_info; do
  check "ansible-doc renders $module" \
    sh -c "ansible-doc zentrik.readers.$module >'$work/doc.txt' 2>&1 && grep -q 'OPTIONS' '$work/doc.txt' && grep -q 'EXAMPLES' '$work/doc.txt' && grep -q 'RETURN VALUES' '$work/doc.txt' && ! grep -qi 'warning\|error' '$work/doc.txt'"
done

[ $fail -eq 0 ] && echo "ansible collection: all checks passed"
exit $fail
