#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZentrikConfig with the simulated reader
# library that is built beside it. Arguments are passed to the program (--help lists them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" run
"$here/scripts/build.sh"
exec "$here/build/bin/zentrikconfig" "$@"
