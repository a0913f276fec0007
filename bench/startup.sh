#!/usr/bin/env bash
# Start-up time and memory of ZentrikConfig against the floor of any wx/GTK 3 program here, the
# toolkit's "minimal" program (bench/startup/minimal.cpp), measured side by side in one Xvfb:
# each round starts both programs in turn (interleaved, so drift hits both alike), times exec to
# the first visible window with an outside clock (xdotool search --onlyvisible), and reads the
# RSS one second later. Prints the medians and the ratios; with zentrikctl built, also the time
# of `zentrikctl list` against `true`.
#   bench/startup.sh [ROUNDS]          (default 9; needs xvfb-run, xdotool)
# STARTUP_APP=PATH measures another build of the program (an older one, for a before/after).
set -euo pipefail
rounds=${1:-9}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_BUILD_DIR:-$here/build}
for t in xvfb-run xdotool; do
  command -v $t >/dev/null || { echo "startup.sh: $t is missing (apt-get install xvfb xdotool)"; exit 2; }
done
"$here/scripts/build.sh" --target zentrikconfig VantorAPI minimal_startup >/dev/null
app=${STARTUP_APP:-$build/bin/zentrikconfig}
minimal="$build/bin/minimal_startup"

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -u
# One measurement: prints "MILLISECONDS RSS_KB" for the program given.
measure() {
  local start end pid w rss
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  w=""
  for _ in $(seq 1 2000); do
    w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) || true
    [ -n "$w" ] && break
    sleep 0.005
  done
  end=$(date +%s%N)
  sleep 1
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  echo "$(((end - start) / 1000000)) $rss"
}
export VANTORSIM_STATE=$(mktemp -d)
cd "$(mktemp -d)"  # a working folder of its own: no Zentrik.txt from elsewhere
for _ in $(seq 1 "$ROUNDS"); do
  echo "app $(measure "$APP" --no-splash)"
  echo "min $(measure "$MIN")"
done
INNER
results=$(ROUNDS=$rounds APP=$app MIN=$minimal xvfb-run -a -s '-screen 0 1280x1024x24' bash "$inner")

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
app_ms=$(awk '$1=="app" {print $2}' <<<"$results" | median)
min_ms=$(awk '$1=="min" {print $2}' <<<"$results" | median)
app_kb=$(awk '$1=="app" {print $3}' <<<"$results" | median)
min_kb=$(awk '$1=="min" {print $3}' <<<"$results" | median)
echo "rounds: $rounds"
printf 'start-up  zentrikconfig %6s ms   minimal %6s ms   ratio %.2f\n' "$app_ms" "$min_ms" \
  "$(awk -v a="$app_ms" -v b="$min_ms" 'BEGIN {print a / b}')"
printf 'RSS       zentrikconfig %6s kB   minimal %6s kB   ratio %.2f\n' "$app_kb" "$min_kb" \
  "$(awk -v a="$app_kb" -v b="$min_kb" 'BEGIN {print a / b}')"

if [ -x "$build/bin/zentrikctl" ]; then
  ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s%N); echo $(((e - s) / 1000000)); }
  ctl=$(for _ in $(seq 1 "$rounds"); do VANTORSIM_STATE=$(mktemp -d) ms "$build/bin/zentrikctl" list; done | median)
  tru=$(for _ in $(seq 1 "$rounds"); do ms true; done | median)
  echo "zentrikctl list ${ctl} ms, true ${tru} ms"
fi
