#!/usr/bin/env bash
# The reader-identity race: `zentrikctl apply` on reader 2 while reader 1 (a slow one) is
# unplugged at a random moment, RUNS times. Whatever the moment, a reader is written only when
# the success line names that very reader, a success line is printed only for a reader whose
# flash was written, and `--reader luid:2` never writes any reader but the one with LUID 2.
#   reader_race.sh ZENTRIKCTL VANTORSIM [RUNS]
set -u
ctl=$1 sim=$2 runs=${3:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/bench" <<'BENCH'
reader usb luid=1 delay-ms=300
reader usb luid=2
reader usb luid=3
reader serial port=3 luid=20
BENCH
export VANTORSIM_BENCH="$work/bench" VANTORSIM_STATE="$work/state"
unset VANTORAPI_LIBRARY

# The template: the factory configuration with the Ready LED green, checksum made anew.
"$ctl" save --reader 2 "$work/factory.mag" >/dev/null || exit 1
python3 - "$work/factory.mag" "$work/b.mag" <<'PY' || exit 1
import sys, zlib
t = open(sys.argv[1]).read().replace('led ready=1', 'led ready=2')
t = t[:t.rindex('crc32 ')]
open(sys.argv[2], 'w').write(t + 'crc32 %08X\n' % zlib.crc32(t.encode()))
PY

fail=0
for run in $(seq 1 "$runs"); do
  rm -rf "$work/state"
  if [ $((run % 2)) -eq 1 ]; then sel=2; else sel=luid:2; fi
  # Somewhere within the few seconds the apply takes with reader 1 answering slowly.
  delay=$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", r / 32767 * 2.5 }')
  (sleep "$delay"; "$sim" unplug --reader 1 >/dev/null 2>&1) &
  out=$("$ctl" apply "$work/b.mag" --reader "$sel" 2>&1)
  status=$?
  wait
  written=$(sed -n 's/.* reader=\([0-9]*\) flash written$/\1/p' "$work/state/events.log" 2>/dev/null | sort -u | tr '\n' ' ')
  named=$(sed -n 's/^reader [0-9]* (USB\([0-9]*\), LUID [0-9]*): flashed and verified$/\1/p' <<<"$out" | tr '\n' ' ')
  verdict=ok
  if [ "$written" != "$named" ]; then verdict="written [$written] but success named [$named]"; fi
  if [ "$sel" = luid:2 ] && [ -n "$written" ] && [ "$written" != "2 " ]; then verdict="luid:2 wrote reader $written"; fi
  if [ -n "$named" ] && [ $status -ne 0 ]; then verdict="success line with exit status $status"; fi
  if [ -z "$named" ] && [ $status -eq 0 ]; then verdict="exit status 0 without a success line"; fi
  printf 'run %2d: --reader %-6s unplug after %ss: exit %d, written [%s] -> %s\n' \
    "$run" "$sel" "$delay" "$status" "$written" "$verdict"
  if [ "$verdict" != ok ]; then fail=1; echo "$out" | sed 's/^/    /'; fi
done
exit $fail
