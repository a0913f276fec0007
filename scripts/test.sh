#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, ending with CTest's summary:
#   - the programs, plain, into build/: what is installed and packaged, which the install,
#     package and headless tests take; the benchmarks too; warnings are errors; built with
#     the distribution's hardening flags (-DZENTRIK_DISTRO_FLAGS=ON, cmake/DistroFlags.cmake);
#   - the whole suite built once with AddressSanitizer and UndefinedBehaviorSanitizer beside it
#     (scripts/sanitize.sh, in build/asan/) and run there: unit, simulated library, zentrikctl,
#     GUI tests under xvfb-run, fuzz replays, the install and package checks, the Ansible
#     playbook run and, when clang with libFuzzer is on the machine, a short sanitized fuzzing
#     run of every fuzz target.
# A compiler without the sanitizer runtime gets the suite built and run plain in build/ instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZENTRIK_BUILD_DIR:-$here/build}
"$here/scripts/install-deps.sh" test
if ! "$here/scripts/sanitize.sh" --probe; then
  "$here/scripts/build.sh" -DZENTRIK_TESTS=ON -DZENTRIK_BENCH=ON -DZENTRIK_WERROR=ON \
    -DZENTRIK_DISTRO_FLAGS=ON
  cd "$build"
  exec ctest --output-on-failure -j2
fi
"$here/scripts/build.sh" -DZENTRIK_TESTS=ON -DZENTRIK_BENCH=ON -DZENTRIK_WERROR=ON \
  -DZENTRIK_DISTRO_FLAGS=ON --target programs benchmarks
ZENTRIK_PLAIN_BUILD=$build ZENTRIK_SANITIZE_BUILD=$build/asan \
  ZENTRIK_CONFIGURE=-DZENTRIK_WERROR=ON exec "$here/scripts/sanitize.sh"
