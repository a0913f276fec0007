#!/usr/bin/env bash
# ansible-test sanity on this collection without a network: ansible-test's environments are
# prepared from the system's Python packages first (prepare-offline.py), so that it never tries
# to download pip. Runs on a copy of the collection in a temporary folder, with a HOME of its
# own there, so neither the tree nor your ~/.ansible is written to.
#   tests/sanity/run-offline.sh [ANSIBLE-TEST SANITY OPTIONS...]
# ZENTRIK_SANITY_PYTHON names the Python (default /usr/bin/python3, the one Debian's
# ansible-core and the test tools are installed for).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
collection=$(cd "$here/../.." && pwd)
python=${ZENTRIK_SANITY_PYTHON:-/usr/bin/python3}
command -v ansible-test >/dev/null || { echo "ansible-test not found (apt-get install ansible-core)"; exit 77; }
version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/ansible_collections/zentrik/readers
mkdir -p "$copy"
tar -C "$collection" --exclude=./tests/output --exclude='__pycache__' -cf - . | tar -C "$copy" -xf -
export HOME=$work/home
mkdir -p "$HOME"

skips=()
while read -r line; do
  echo "$line"
  case $line in
    "skip with: "*) read -r -a skips <<<"${line#skip with: }" ;;
  esac
done < <("$python" "$here/prepare-offline.py" --python "$version")
cd "$copy"
ansible-test sanity --python "$version" --python-interpreter "$python" --color no \
  "${skips[@]}" "$@"
