#!/usr/bin/env bash
# Start-up time and memory of ZentrikConfig against the toolkit's own "minimal" sample (Debian's
# wx3.2-examples, built here with wx-config), the floor of any wxWidgets/GTK 3 program with a
# window, a menu bar and a status bar on this machine.
#
# Both run under the same conditions: one Xvfb, a D-Bus session with the accessibility bus
# running (as on a desktop: GTK then connects to it at start), GDK_GL=disable for both (our
# program sets it itself when unset; the sample would otherwise load GDK's OpenGL renderer).
# Each round starts every program once, the order alternating between rounds so drift hits all
# alike; the time is exec to the first visible window, taken from outside (xdotool search
# --onlyvisible), and the memory is the RSS one second later. One untimed warm-up round first.
# Prints the medians and the ratios to the sample; with zentrikctl built, also the time of
# `zentrikctl list` against `true`.
#   bench/startup.sh [ROUNDS]     (default 7)
# STARTUP_APP=PATH measures another build of the program instead of build/bin/zentrikconfig;
# STARTUP_BEFORE=PATH measures a second build in the same rounds (for a before/after).
set -euo pipefail
rounds=${1:-7}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_BUILD_DIR:-$here/build}
"$here/scripts/install-deps.sh" bench
"$here/scripts/build.sh" --target zentrikconfig VantorAPI >/dev/null

# The toolkit's sample, built as its own makefile would (optimised, wx-config's flags).
sample_src=$(dpkg -L wx3.2-examples | grep '/samples/minimal/minimal.cpp$' | head -1)
sample="$build/bench-startup/wxminimal"
if [ ! -x "$sample" ] || [ "$sample_src" -nt "$sample" ]; then
  mkdir -p "$(dirname "$sample")"
  # shellcheck disable=SC2046  # wx-config's output is a list of flags
  g++ -O2 -o "$sample" "$sample_src" $(wx-config --cxxflags) $(wx-config --libs)
fi
app=${STARTUP_APP:-$build/bin/zentrikconfig}
before=${STARTUP_BEFORE:-}
for p in "$app" ${before:+"$before"}; do
  [ -x "$p" ] || { echo "startup.sh: $p is not an executable"; exit 2; }
done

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
  for _ in $(seq 1 4000); do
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
# The accessibility bus, started as a desktop session starts it: asking the session bus for its
# address activates at-spi-bus-launcher. GTK asks the same at start and then connects to it.
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
export GDK_GL=disable
export VANTORSIM_STATE=$(mktemp -d)
cd "$(mktemp -d)"  # a working folder of its own: no Zentrik.txt from elsewhere
run() {
  case $1 in
    app) measure "$APP" --no-splash ;;
    before) measure "$BEFORE" --no-splash ;;
    sample) measure "$SAMPLE" ;;
  esac
}
names="app sample"
[ -n "$BEFORE" ] && names="app before sample"
for n in $names; do run "$n" >/dev/null; done  # warm-up: caches, the accessibility registry
for r in $(seq 1 "$ROUNDS"); do
  order=$names
  [ $((r % 2)) -eq 0 ] && order=$(echo "$names" | tr ' ' '\n' | tac | tr '\n' ' ')
  for n in $order; do echo "$n $(run "$n")"; done
done
INNER
log=$(mktemp)
trap 'rm -f "$inner" "$log"' EXIT
# The D-Bus daemon's chatter goes to a log, shown only when the run fails.
results=$(ROUNDS=$rounds APP=$app BEFORE=$before SAMPLE=$sample \
  xvfb-run -a -s '-screen 0 1280x1024x24' dbus-run-session -- bash "$inner" 2>"$log") ||
  { cat "$log"; exit 1; }

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
col() { awk -v n="$1" -v c="$2" '$1==n {print $c}' <<<"$results" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "rounds: $rounds   load average: $(cut -d' ' -f1-3 /proc/loadavg)"
s_ms=$(col sample 2) s_kb=$(col sample 3)
printf '%-14s %6s ms %8s kB\n' sample "$s_ms" "$s_kb"
for n in app ${before:+before}; do
  ms=$(col $n 2) kb=$(col $n 3)
  label=zentrikconfig
  [ $n = before ] && label="before"
  printf '%-14s %6s ms %8s kB   time %sx   memory %sx the sample\n' "$label" "$ms" "$kb" \
    "$(ratio "$ms" "$s_ms")" "$(ratio "$kb" "$s_kb")"
done

if [ -x "$build/bin/zentrikctl" ]; then
  ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s%N); echo $(((e - s) / 1000000)); }
  ctl=$(for _ in $(seq 1 "$rounds"); do VANTORSIM_STATE=$(mktemp -d) ms "$build/bin/zentrikctl" list; done | median)
  tru=$(for _ in $(seq 1 "$rounds"); do ms true; done | median)
  echo "zentrikctl list ${ctl} ms, true ${tru} ms"
fi
