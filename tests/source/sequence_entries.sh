#!/bin/sh
# The reader library's search, connect, read, write, factory-reset and template entries are
# called by the window-free reader sequences only: no window file and no zentrikctl file names
# one, as a binding member (dllReadCfg) or as an entry value (E::ReadCfg). The binding itself
# and the sequences are the only product files that may.
#   sequence_entries.sh SOURCE_ROOT
set -eu
root=$1
entries='SetDevTypeSrch|SetComSrchRange|VirtualComSearchRange|USBConnect|usbConnect|ComConnect|comConnect|ComConnectPort|comConnectPort|USBDisconnect|ComDisconnect|GetDevCnt|SetActDev|SetActiveID|ReadCfg|WriteCfg|ResetFactoryDflts|ReadDevTypeFromFile|ReadDevCfgFmFile|WriteDevCfgToFile'
cd "$root"
found=$(find . \( -path ./readersim -o -path ./vantor -o -path ./tests -o -path ./bench \
                  -o -path './build*' -o -path ./.git \) -prune -o \
             \( -name '*.cpp' -o -name '*.h' \) -print |
        grep -v -e '/ReaderSequences\.\(cpp\|h\)$' -e '/Device\.\(cpp\|h\)$' |
        xargs grep -n -E "(dll|E::|VantorEntry::)($entries)\b" || true)
if [ -n "$found" ]; then
  echo "Library entries of the reader sequences named outside them:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no window or zentrikctl file names a sequence's library entry"
