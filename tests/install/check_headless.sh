#!/usr/bin/env bash
# A till has no desktop: configures the tree with -DZENTRIK_GUI=OFF while pkg-config finds no
# package at all (as on a machine without GTK's development packages), and checks that what
# would be compiled and linked names no GTK, X or wxGTK library. Configuring is enough to show
# it: the window's GTK lookup is a required pkg-config check, so reaching it fails the
# configure. (A full headless build and its ldd are in the issue notes.)
#   check_headless.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/no-packages"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if ! PKG_CONFIG_LIBDIR=$work/no-packages PKG_CONFIG_PATH= \
     cmake -S "$src" -B "$work/build" "${generator[@]}" -DZENTRIK_GUI=OFF -DZENTRIK_TESTS=OFF \
       -DZENTRIK_BENCH=OFF >"$work/configure.log" 2>&1; then
  echo "FAILED: the headless configure"; cat "$work/configure.log"; exit 1
fi
echo "ok: configured with -DZENTRIK_GUI=OFF and no pkg-config package"
# The compile and link lines of every target. (wxBase's own setup header lives in a folder named
# after the port it was configured with, .../wx/include/gtk3-unicode-3.2: a header, no library.)
find "$work/build" \( -name build.ninja -o -name link.txt -o -name flags.make \) -print0 \
  | xargs -0 cat >"$work/lines"
if grep -Eo '[^ ]*(-lgtk|libgtk|-lgdk|libgdk|wx_gtk|-lX11|libX11)[^ ]*' "$work/lines" | sort -u | head -5 | grep .; then
  echo "FAILED: the headless build names the libraries above"; exit 1
fi
echo "ok: no GTK, X or wxGTK library in its compile and link lines"
for target in zentrikctl vantorsim VantorAPI; do
  grep -q "$target" "$work/lines" || { echo "FAILED: $target is not built"; exit 1; }
done
echo "ok: it builds zentrikctl, vantorsim and the simulated library"
