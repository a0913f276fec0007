#!/usr/bin/env bash
# Soak of the card polling: a connected ZentrikConfig main window ticks against the simulated
# reader while this script swipes a card from another process every few ticks (good, damaged,
# blank and partial cards in turn), then reports the program's resident memory at the start and
# at the end. Not a test: read the figures.
#   bench/soak.sh [TICKS [PERIOD_MS [TICKS_PER_CARD]]]
# Defaults: 600 ticks (ten minutes of the program's one-second ticks) at 20 ms, a card every 5
# ticks. Needs xvfb-run.
set -euo pipefail
ticks=${1:-600}
period=${2:-20}
every=${3:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_BUILD_DIR:-$here/build}
command -v xvfb-run >/dev/null || { echo "soak.sh: xvfb-run is missing (apt-get install xvfb)"; exit 2; }
"$here/scripts/build.sh" --target soak_polling VantorAPI vantorsim >/dev/null

state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export VANTORSIM_STATE="$state/sim"
unset VANTORSIM_BENCH
xvfb-run -a -s '-screen 0 1280x1024x24' "$build/bin/soak_polling" "$ticks" "$period" \
  >"$state/out" 2>"$state/err" &
pid=$!

cards=(iso three damaged track2 emptytrack1 badlrc)
pause=$(awk -v p="$period" -v e="$every" 'BEGIN { printf "%.3f", p * e / 1000 }')
sent=0
while kill -0 "$pid" 2>/dev/null; do
  if "$build/bin/vantorsim" swipe --sample "${cards[sent % ${#cards[@]}]}" >/dev/null 2>&1; then
    sent=$((sent + 1))
  fi
  sleep "$pause"
done
status=0
wait "$pid" || status=$?
cat "$state/out"
[ -s "$state/err" ] && sed 's/^/soak_polling: /' "$state/err" >&2
echo "cards swiped: $sent"
exit $status
