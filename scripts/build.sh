#!/usr/bin/env bash
# Configures and builds into build/ (two parallel jobs: the machines have two cores).
#   scripts/build.sh [CMAKE OPTIONS...] [--target T...]
# Options before --target go to the configure step; --target builds only the named targets.
# Uses Ninja when it is installed (a folder configured earlier keeps its generator). The build
# type is RelWithDebInfo unless the first configure names another (-DCMAKE_BUILD_TYPE=Debug);
# the folder keeps it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_BUILD_DIR:-$here/build}
configure=() targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then shift; targets=("$@"); break; fi
  configure+=("$1"); shift
done
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$here" -B "$build" "${generator[@]}" \
  "${configure[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j2 --target "${targets[@]}"
else
  cmake --build "$build" -j2
fi
