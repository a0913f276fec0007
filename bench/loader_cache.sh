#!/usr/bin/env bash
# Time of the library search's reading of the loader's cache (/etc/ld.so.cache, read at every
# start of the window and of zentrikctl) for crafted caches of 1, 4 and 16 MiB, made to be slow:
# every entry's texts run to the end of the cache (tests/support/LoaderCache.h). Not a test:
# read the figures.
#   bench/loader_cache.sh [TREE [SECONDS]]
# TREE is a source tree whose reader/LibraryRules.cpp is measured (default this one: give
# another checkout for a before/after); a size that takes longer than SECONDS (default 60) is
# given as "more than SECONDS s".
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=$(cd "${1:-$here}" && pwd)
limit=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/main.cpp" <<'CPP'
#include "reader/LibraryRules.h"
#include "tests/support/LoaderCache.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
int main(int argc, char** argv) {
    const size_t mib = std::strtoul(argv[1], nullptr, 10);
    const std::string cache = loadercache::Crafted(mib << 20);
    const auto start = std::chrono::steady_clock::now();
    const size_t found = LoaderCacheFiles(cache, "libVantorAPI.so").size();
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%2zu MiB: %10.4f s (%zu files)\n", mib, s, found);
}
CPP
g++ -std=c++17 -O2 -DNDEBUG -I"$tree" -I"$here" \
  "$work/main.cpp" "$tree/reader/LibraryRules.cpp" -o "$work/bench"
echo "reader/LibraryRules.cpp of $tree"
for mib in 1 4 16; do
  timeout "$limit" "$work/bench" "$mib" || printf '%2s MiB: more than %s s\n' "$mib" "$limit"
done
