# Sourced by the install checks: a temporary folder removed at exit, and check(), which runs a
# command, prints "ok: WHAT" or "FAILED: WHAT" with the command's output, and remembers a
# failure in $fail for the script's exit status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { # check WHAT COMMAND...
  local what=$1; shift
  if "$@" >"$work/out" 2>&1; then echo "ok: $what"; else echo "FAILED: $what"; cat "$work/out"; fail=1; fi
}
