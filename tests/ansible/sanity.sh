#!/usr/bin/env bash
# The zentrik.readers collection checked by Ansible's own tools, offline:
#   1. ansible-test sanity, its environments prepared from Debian's packages
#      (the collection's tests/sanity/run-offline.sh); the tests whose tools Debian does not
#      package are left out by name, and the ones that need environments must have run;
#   2. ansible-lint (production profile), on a copy of the collection.
# Exits 77 (skipped) when ansible-test or ansible-lint is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
collection=$(cd "$here/../../ansible_collections/zentrik/readers" && pwd)
for tool in ansible-test ansible-lint; do
  command -v $tool >/dev/null || { echo "$tool not found (scripts/install-deps.sh test installs it): skipped"; exit 77; }
done
. "$here/../install/checks.sh"

sanity() {
  local rc=0
  "$collection/tests/sanity/run-offline.sh" >"$work/sanity.log" 2>&1 || rc=$?
  cat "$work/sanity.log"
  return $rc
}
check "ansible-test sanity" sanity
for test in pep8 pylint yamllint validate-modules ansible-doc import; do
  check "sanity test $test ran" grep -q "^Running sanity test \"$test\"" "$work/sanity.log"
done

copy=$work/ansible_collections/zentrik/readers
mkdir -p "$copy"
tar -C "$collection" --exclude=./tests/output --exclude='__pycache__' -cf - . | tar -C "$copy" -xf -
# ansible-lint 6.13 cannot resolve the modules of the collection it lints (its bug 2741, fixed
# in later versions) and says so in two warnings a module: those are expected, any other line
# of its output is a finding.
lint() {
  (cd "$copy" && HOME=$work/home ANSIBLE_COLLECTIONS_PATH=$work \
     ansible-lint --offline --nocolor --profile production) >"$work/lint.log" 2>&1 || { cat "$work/lint.log"; return 1; }
  cat "$work/lint.log"
  ! grep -vE '^WARNING  Unable to (load module zentrik\.readers\.[a-z_]+ at .* for options validation|resolve FQCN for module zentrik\.readers\.[a-z_]+)$|^$|^Passed with production profile' "$work/lint.log" | grep -q .
}
check "ansible-lint" lint
grep '^skip with' "$work/sanity.log" || true
exit $fail
