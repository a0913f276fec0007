#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole
# suite there, GUI tests included. scripts/test.sh runs the suite this way (once, sanitized);
# `scripts/sanitize.sh --probe` only tells whether the compiler has the sanitizer runtime (exit
# 77 when not, which CTest reports as skipped).
#   scripts/sanitize.sh [--probe] [CTEST ARGUMENTS...]
# ZENTRIK_SANITIZE_BUILD names the build folder (default build-asan/); ZENTRIK_PLAIN_BUILD a
# plain build of the programs, which the install and package tests then take (they check what
# is installed and shipped, which carries no sanitizer); without it they take this build's.
# The build is gcc's with its vptr check left out: gcc 12 miscompiles calls through member
# pointers under -fsanitize=vptr (a false use-after-free in the GUI tests).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_SANITIZE_BUILD:-$here/build-asan}

echo 'int main() { return 0; }' > /tmp/zk_sanitize_probe.cpp
c++ -fsanitize=address,undefined /tmp/zk_sanitize_probe.cpp -o /tmp/zk_sanitize_probe \
  2>/dev/null && /tmp/zk_sanitize_probe \
  || { echo "no sanitizer runtime for c++: sanitized run skipped"; exit 77; }
[ "${1:-}" = --probe ] && exit 0

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
plain=()
[ -n "${ZENTRIK_PLAIN_BUILD:-}" ] && plain=(-DZENTRIK_PLAIN_BUILD="$ZENTRIK_PLAIN_BUILD")
cmake -S "$here" -B "$build" "${generator[@]}" -DZENTRIK_SANITIZE=ON -DZENTRIK_TESTS=ON \
  -DZENTRIK_BENCH=OFF -DZENTRIK_SANITIZED_SUITE=OFF "${plain[@]}" ${ZENTRIK_CONFIGURE:-} >/dev/null
# Quiet unless it fails: then the end of the build's output says why.
cmake --build "$build" -j2 >"$build/build.log" 2>&1 || { tail -60 "$build/build.log"; exit 1; }

# GTK and fontconfig keep their caches until exit: leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_odr_violation=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# The install and package checks check what is installed and shipped, which carries no
# sanitizer: they run only when a plain build of the programs is given.
if [ -n "${ZENTRIK_PLAIN_BUILD:-}" ]; then
  ctest --output-on-failure -j2 "$@"
else
  ctest --output-on-failure -j2 -LE '^install$' "$@"
fi
