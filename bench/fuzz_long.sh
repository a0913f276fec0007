#!/usr/bin/env bash
# A fuzz campaign: every libFuzzer target (or the ones named) runs for SECONDS with its corpus,
# one after the other, and a line per target gives its executions, executions per second of
# the clock and per second of CPU time (the fair figure on a busy machine), coverage (edges)
# and features, and how many new inputs it found. New inputs are kept in
# $ZENTRIK_FUZZ_KEEP/NAME (default build-fuzz/campaign/NAME), never in the seed corpus: copy the
# ones worth keeping into tests/fuzz/corpus/NAME yourself (`fuzz_NAME -merge=1 SEED KEPT` keeps
# only those that add coverage). Not a test: read the figures.
#   bench/fuzz_long.sh SECONDS [TARGET...]
# A campaign of 10 M executions a target: pick SECONDS from the executions per second of a
# short run. Builds the fuzzers first (scripts/fuzz.sh's build folder). Run it with nice.
set -euo pipefail
seconds=${1:?usage: bench/fuzz_long.sh SECONDS [TARGET...]}
shift
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_FUZZ_BUILD:-$here/build-fuzz}
keep=${ZENTRIK_FUZZ_KEEP:-$build/campaign}

command -v clang++ >/dev/null || { echo "fuzz_long.sh: clang++ not found"; exit 2; }
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTRIK_FUZZ=ON -DZENTRIK_GUI=OFF -DZENTRIK_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j2 >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for fuzzer in "$build"/bin/fuzz_*; do
    [ -x "$fuzzer" ] && targets+=("$(basename "$fuzzer")")
  done
fi

# As scripts/fuzz.sh: a small quarantine and no filling of new memory (many more executions).
export ASAN_OPTIONS="quarantine_size_mb=16:max_malloc_fill_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

mkdir -p "$build/artifacts"
printf '%-28s %12s %9s %11s %8s %9s %6s  %s\n' target executions exec/s exec/cpu-s edges \
  features new result
status=0
for name in "${targets[@]}"; do
  fuzzer="$build/bin/$name"
  [ -x "$fuzzer" ] || { echo "$name: no such fuzz target in $build/bin"; status=1; continue; }
  seed="$here/tests/fuzz/corpus/$name"
  mkdir -p "$keep/$name"
  before=$(find "$keep/$name" -type f | wc -l)
  log=$(mktemp)
  # New inputs go into the first folder; the seed corpus is read, never written.
  dirs=("$keep/$name")
  [ -d "$seed" ] && dirs+=("$seed")
  result=ok
  # The CPU time of the fuzzer and its helpers (user + system), as bash's time gives it.
  TIMEFORMAT='%U %S'
  if ! { time "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
           -artifact_prefix="$build/artifacts/$name-" "${dirs[@]}" >"$log" 2>&1; } \
         2>"$log.cpu"; then
    result="FINDING (input in $build/artifacts/)"
    status=1
  fi
  cpu=$(awk '{ printf "%.2f", $1 + $2 }' "$log.cpu")
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  # The last status line holds the final coverage: "cov: N ft: M".
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo '?')
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo '?')
  found=$(($(find "$keep/$name" -type f | wc -l) - before))
  per_cpu=$(awk -v r="$runs" -v c="$cpu" 'BEGIN { printf "%d", (c > 0 ? r / c : 0) }')
  printf '%-28s %12s %9s %11s %8s %9s %6s  %s\n' "$name" "$runs" "$rate" "$per_cpu" "$edges" \
    "$features" "$found" "$result"
  [ "$result" = ok ] || tail -30 "$log"
  rm -f "$log" "$log.cpu"
done
exit $status
