#!/usr/bin/env bash
# Checks an installed udev rule file's syntax: with `udevadm verify` when the installed udev has
# it (systemd 253 and later), otherwise by parsing each rule's keys as udev does: KEY, optional
# {ATTRIBUTE}, an operator the key allows, a quoted value; at least one match and one action per
# rule. The parse is first shown to refuse rules with known mistakes.
#   check_udev_rule.sh RULES_FILE
set -euo pipefail
rules=$1

# parse FILE: exit status 0 when every rule of FILE is well formed; names the first fault.
parse() {
  awk '
    function fault(why) { printf "%s:%d: %s\n", FILENAME, FNR, why; bad = 1 }
    /^[ \t]*(#|$)/ { next }
    {
      line = $0; matches = 0; actions = 0
      while (line != "") {
        sub(/^[ \t]+/, "", line)
        if (!match(line, /^[A-Z_]+(\{[^}"]+\})?[ \t]*(==|!=|\+=|-=|:=|=)[ \t]*"[^"]*"/)) {
          fault("not KEY==\"VALUE\": " line); next
        }
        pair = substr(line, 1, RLENGTH); line = substr(line, RLENGTH + 1)
        key = pair; sub(/[{ \t=!+:-].*/, "", key)
        op = pair; sub(/^[^=!+:-]*(\{[^}]*\})?[ \t]*/, "", op); sub(/[ \t]*".*/, "", op)
        if (key ~ /^(ACTION|DEVPATH|KERNEL|KERNELS|NAME|SUBSYSTEM|SUBSYSTEMS|DRIVER|DRIVERS|ATTR|ATTRS|SYSCTL|ENV|TAG|TAGS|TEST|PROGRAM|RESULT|SYMLINK|CONST)$/ && (op == "==" || op == "!=")) {
          matches++
        } else if (key ~ /^(NAME|SYMLINK|OWNER|GROUP|MODE|SECLABEL|ATTR|SYSCTL|ENV|TAG|RUN|IMPORT|OPTIONS|GOTO|LABEL)$/ && op != "==" && op != "!=") {
          actions++
        } else {
          fault("key " key " does not take " op); next
        }
        sub(/^[ \t]*/, "", line)
        if (line != "" && !sub(/^,/, "", line)) { fault("no comma before: " line); next }
      }
      if (!matches || !actions) fault("a rule needs a match and an action")
    }
    END { exit bad }' "$1"
}

refuses() { ! parse "$1"; }

. "$(dirname "$0")/checks.sh"
if udevadm verify --help >/dev/null 2>&1; then
  check "udevadm verify $(basename "$rules")" udevadm verify "$rules"
else
  # The parse refuses what udev would.
  while IFS= read -r broken; do
    printf '%s\n' "$broken" >"$work/broken.rules"
    check "the parse refuses: $broken" refuses "$work/broken.rules"
  done <<'EOF_BROKEN'
SUBSYSTEM=="hidraw", ATTRS{idVendor}=="1234" TAG+="uaccess"
SUBSYSTEM="hidraw", TAG+="uaccess"
SUBSYSTEM=="hidraw", TAG=="uaccess"
SUBSYSTEM=="hidraw", ATTRS{idVendor}==1234, TAG+="uaccess"
SUBSYSTEM=="hidraw", ATTRS{idVendor}=="1234"
SUBSYTEM=="hidraw", TAG+="uaccess"
EOF_BROKEN
  check "the keys of $(basename "$rules") parse" parse "$rules"
fi
check "$(basename "$rules") tags hidraw nodes for the seat's user" \
  grep -Eq '^SUBSYSTEM=="hidraw",.*TAG\+="uaccess"' "$rules"
check "the vendor and product ids are marked to be filled in" \
  sh -c "grep -q 'ATTRS{idVendor}==\"FILL-IN-VENDOR-ID\"' '$rules' && grep -q 'ATTRS{idProduct}==\"FILL-IN-PRODUCT-ID\"' '$rules'"
exit $fail
