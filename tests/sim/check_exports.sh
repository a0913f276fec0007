#!/usr/bin/env bash
# The library exports every entry of the entry table and, besides them, only VantorSim* entry
# points: nothing of its insides.
#   check_exports.sh LIBRARY ENTRY_TABLE
set -euo pipefail
lib=$1
table=$2
expected=$(sed -n 's/^VANTOR_ENTRY([^,]*, *\([A-Za-z_0-9]*\),.*/\1/p' "$table" | sort)
exported=$(nm -D --defined-only "$lib" | awk '{print $3}' | sed 's/@.*//' | sort)
status=0
count=$(printf '%s\n' "$expected" | grep -c .)
if [ "$count" -ne 89 ]; then
  echo "the entry table lists $count entries, expected 89"; status=1
fi
missing=$(comm -23 <(printf '%s\n' "$expected") <(printf '%s\n' "$exported"))
if [ -n "$missing" ]; then
  echo "entries not exported:"; printf '  %s\n' $missing; status=1
fi
extra=$(comm -13 <(printf '%s\n' "$expected") <(printf '%s\n' "$exported") | grep -v '^VantorSim' || true)
if [ -n "$extra" ]; then
  echo "exported but not in the entry table:"; printf '  %s\n' $extra; status=1
fi
[ $status -eq 0 ] && echo "all $count entries exported, nothing else but VantorSim* entry points"
exit $status
