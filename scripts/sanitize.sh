#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole
# suite there, GUI tests included. Used by the CTest test "sanitized" (and so by
# scripts/test.sh); exits 77, reported as skipped, when the compiler has no sanitizer runtime.
#   scripts/sanitize.sh [CTEST ARGUMENTS...]
# The build is gcc's with its vptr check left out: gcc 12 miscompiles calls through member
# pointers under -fsanitize=vptr (a false use-after-free in the GUI tests).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_SANITIZE_BUILD:-$here/build-asan}

echo 'int main() { return 0; }' > /tmp/zk_sanitize_probe.cpp
c++ -fsanitize=address,undefined /tmp/zk_sanitize_probe.cpp -o /tmp/zk_sanitize_probe \
  2>/dev/null && /tmp/zk_sanitize_probe \
  || { echo "no sanitizer runtime for c++: sanitized run skipped"; exit 77; }

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTRIK_SANITIZE=ON -DZENTRIK_TESTS=ON -DZENTRIK_BENCH=OFF >/dev/null
cmake --build "$build" -j2 >/dev/null

# GTK and fontconfig keep their caches until exit: leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_odr_violation=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# The sanitized run itself and the fuzzing run (sanitized already) are not repeated here, nor the
# install and package checks: they check what is installed and shipped, which carries no
# sanitizer, and the plain suite runs them.
ctest --output-on-failure -j2 -LE '^(sanitizer|fuzz|install)$' "$@"
