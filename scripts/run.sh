#!/usr/bin/env bash
# Installs what is missing, builds the program, zentrikctl, the simulated reader library and
# vantorsim with everything `cmake --install` takes (the target "programs": manual, catalogs,
# compressed man pages; no tests, no benchmarks), and starts ZentrikConfig. Arguments are passed
# to the program (--help lists them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" run
"$here/scripts/build.sh" -DZENTRIK_TESTS=OFF -DZENTRIK_BENCH=OFF \
  --target programs
exec "$here/build/bin/zentrikconfig" "$@"
