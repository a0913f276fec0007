#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a bounded time.
# Exits 77 (reported as skipped by CTest) when clang or its fuzzer runtime is missing.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
seconds=${1:-${ZENTRIK_FUZZ_SECONDS:-10}}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_FUZZ_BUILD:-$here/build-fuzz}

command -v clang++ >/dev/null || { echo "clang++ not found: fuzzing skipped"; exit 77; }
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long){return 0;}' \
  > /tmp/zk_fuzz_probe.cpp
clang++ -fsanitize=fuzzer /tmp/zk_fuzz_probe.cpp -o /tmp/zk_fuzz_probe 2>/dev/null \
  || { echo "libFuzzer runtime not found: fuzzing skipped"; exit 77; }

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTRIK_FUZZ=ON -DZENTRIK_GUI=OFF -DZENTRIK_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j2 >/dev/null

# A small quarantine and no filling of new memory: each input's many small allocations then
# reuse memory instead of touching new pages (two to three times the executions; freed memory
# still waits 16 MB of frees before it is reused, which catches the use after free of an input).
# Options already set come after these, and win.
export ASAN_OPTIONS="quarantine_size_mb=16:max_malloc_fill_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

status=0
for fuzzer in "$build"/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$here/tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  mkdir -p "$build/artifacts"
  if "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$name-" "$work" \
       >"$work.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work.log" | grep -o '[0-9]*$' || echo '?')
    echo "$name: $runs executions, no finding"
  else
    echo "$name: FAILED (input kept in $build/artifacts/)"; tail -40 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
