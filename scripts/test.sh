#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit, simulated library,
# GUI under Xvfb, fuzz replays and a short sanitized fuzzing run), ending with CTest's summary.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" test
"$here/scripts/build.sh" -DZENTRIK_TESTS=ON -DZENTRIK_BENCH=ON
cd "${ZENTRIK_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j2
