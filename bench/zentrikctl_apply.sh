#!/usr/bin/env bash
# How long `zentrikctl apply --all` takes to flash, read back and verify one template on a bench
# of 16 simulated USB readers (the most a bench holds). Prints each round's wall-clock time and
# the median; fails when a round does not verify all 16.
#   bench/zentrikctl_apply.sh [ROUNDS]      (default 5; needs python3 for the template's checksum)
set -euo pipefail
rounds=${1:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" --target zentrikctl VantorAPI >/dev/null
ctl="$build/bin/zentrikctl"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 16); do echo "reader usb luid=$i"; done >"$work/bench"
export VANTORSIM_BENCH="$work/bench" VANTORSIM_STATE="$work/state"
unset VANTORAPI_LIBRARY

# The template: reader 1's factory configuration with the LEDs, a beep, a field and its
# keystrokes changed, and the checksum made anew.
"$ctl" save --reader 1 "$work/t.mag" >/dev/null
python3 - "$work/t.mag" <<'PY'
import re, sys, zlib
p = sys.argv[1]
t = open(p).read()
t = re.sub(r'(?m)^led .*$', 'led ready=2 start-swipe=1 good-read=3 bad-read=1 sending=2', t)
t = re.sub(r'(?m)^beeper .*$', 'beeper good-read=0x82 bad-read=0x03', t)
t = re.sub(r'(?m)^(field 2 .*)offset=0(.*)key-count=0 key-data=0{32}$',
           r'\g<1>offset=4\g<2>key-count=2 key-data=28002B00000000000000000000000000', t)
t = t[:t.rindex('crc32 ')]
open(p, 'w').write(t + 'crc32 %08X\n' % zlib.crc32(t.encode()))
PY

times=()
for r in $(seq 1 "$rounds"); do
  # Every round starts from factory flash, so each one really changes all 16 readers.
  rm -rf "$work/state"
  start=$(date +%s%N)
  out=$("$ctl" apply "$work/t.mag" --all)
  end=$(date +%s%N)
  grep -q '^16 of 16 readers configured and verified$' <<<"$out" || { echo "$out"; exit 1; }
  ms=$(((end - start) / 1000000))
  times+=("$ms")
  echo "round $r: ${ms} ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p")
echo "zentrikctl apply --all, 16 readers flashed and verified: median ${median} ms"
