#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop expects of it: a
# valid desktop entry and AppStream file, the icon in every hicolor size, man pages that render,
# the manual as a readable PDF, the German catalog, and programs that run (the installed
# zentrikctl finds the installed simulator). Also checks that the "program" component leaves the
# simulator out. A build without the window (-DZENTRIK_GUI=OFF) is checked for zentrikctl and the
# simulator alone. The packages are checked by check_packages.sh.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
gui=false
[ -x "$build/bin/zentrikconfig" ] && gui=true
. "$(dirname "$0")/checks.sh"
for tool in desktop-file-validate appstreamcli man mandoc pdfinfo pdffonts; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/install-deps.sh test installs it)"; exit 1; }
done

# The files every installation has, relative to the prefix.
expected=(
  bin/zentrikctl share/man/man1/zentrikctl.1.gz share/doc/zentrikctl/copyright
  bin/vantorsim share/man/man1/vantorsim.1.gz lib/zentrikconfig/simulator/libVantorAPI.so
  share/bash-completion/completions/zentrikctl share/bash-completion/completions/vantorsim
  share/doc/zentrikctl/examples/70-zentrik-reader.rules
)
if $gui; then
  expected+=(
    bin/zentrikconfig share/man/man1/zentrikconfig.1.gz
    share/applications/com.halvren.ZentrikConfig.desktop
    share/metainfo/com.halvren.ZentrikConfig.metainfo.xml
    share/doc/zentrikconfig/Manual_Zentrik.pdf share/doc/zentrikconfig/copyright
    share/doc/zentrikconfig/examples/70-zentrik-reader.rules
    share/locale/de/LC_MESSAGES/zentrikconfig.mo
  )
  for size in 16 32 48 64 128 256; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/com.halvren.ZentrikConfig.png)
  done
fi

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in "${expected[@]}"; do
  check "installed $f" test -f "$prefix/$f"
done
# The installed zentrikctl finds the installed simulator in its plugin folder, and nothing is
# left on the system's library path.
check "no libVantorAPI.so on the library path" sh -c "! ls '$prefix'/lib*/libVantorAPI.so '$prefix'/lib/*-linux-gnu/libVantorAPI.so 2>/dev/null | grep -q ."
mkdir -m 700 "$work/state"
# One version, the project's: the programs, the man pages and the manual say it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check "zentrikctl --version is the project's version" \
  sh -c "'$prefix/bin/zentrikctl' --version | grep -qx 'zentrikctl $version'"
for page in zentrikctl vantorsim; do
  check "the $page man page names version $version" \
    sh -c "gzip -dc '$prefix/share/man/man1/$page.1.gz' | grep -q '^\\.TH .*\"ZentrikConfig $version\"'"
done
check "the installed zentrikctl lists the simulated readers" \
  sh -c "env -u VANTORAPI_LIBRARY -u VANTORSIM_BENCH VANTORSIM_STATE='$work/state' '$prefix/bin/zentrikctl' list | grep -q 'USB'"

"$(dirname "$0")/check_completion.sh" "$prefix" || fail=1
"$(dirname "$0")/check_udev_rule.sh" "$prefix/share/doc/zentrikctl/examples/70-zentrik-reader.rules" || fail=1

for page in "$prefix"/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  # Rendered without a warning, and it names its program.
  check "man -l $name.1.gz" sh -c "MANWIDTH=80 man --warnings -l '$page' 2>&1 >'$work/man.txt' | (! grep .) && grep -q '^NAME' '$work/man.txt' && grep -qi '$name' '$work/man.txt'"
  # mandoc's own checks: nothing at the level of a warning or above (its style notes aside).
  check "mandoc -T lint $name.1.gz" sh -c "mandoc -T lint -W warning '$page' 2>&1 | (! grep .)"
done
$gui || exit $fail

check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/com.halvren.ZentrikConfig.desktop"
check "appstreamcli validate --no-net" appstreamcli validate --no-net \
  "$prefix/share/metainfo/com.halvren.ZentrikConfig.metainfo.xml"
desktop_categories=$(sed -n 's/^Categories=//p' "$prefix/share/applications/com.halvren.ZentrikConfig.desktop" | tr ';' '\n' | grep . | sort)
appstream_categories=$(grep -o '<category>[^<]*' "$prefix/share/metainfo/com.halvren.ZentrikConfig.metainfo.xml" | sed 's/<category>//' | sort)
check "the desktop entry and the AppStream data name the same categories" \
  test "$desktop_categories" = "$appstream_categories"
check "pdfinfo reads the manual" sh -c "pdfinfo '$prefix/share/doc/zentrikconfig/Manual_Zentrik.pdf' | grep -Eq '^Pages: +[1-9]'"
check "the manual has its title" sh -c "pdfinfo '$prefix/share/doc/zentrikconfig/Manual_Zentrik.pdf' | grep -Eq '^Title: +ZentrikConfig $version User Manual$'"
# pdffonts: a header of two lines, then one line a font with "yes" or "no" under "emb".
check "every font of the manual is embedded" sh -c "pdffonts '$prefix/share/doc/zentrikconfig/Manual_Zentrik.pdf' >'$work/fonts' && cat '$work/fonts' && [ \$(sed 1,2d '$work/fonts' | wc -l) -gt 0 ] && sed 1,2d '$work/fonts' | awk '{ if (\$(NF-4) != \"yes\") bad = 1 } END { exit bad }'"
check "the installed program runs --version" sh -c "'$prefix/bin/zentrikconfig' --version | grep -qx 'ZentrikConfig $version'"
if command -v pdftotext >/dev/null; then
  check "the manual names version $version" \
    sh -c "pdftotext -l 1 '$prefix/share/doc/zentrikconfig/Manual_Zentrik.pdf' - | grep -q 'ZentrikConfig $version'"
fi
# The prefix's lib/ is not on the loader's path: the installed programs find their library
# from their own place, with no flag and no LD_LIBRARY_PATH.
if [ -x "$prefix/bin/zentrikctl" ]; then
  check "the installed zentrikctl finds its library" sh -c "cd / && env -u VANTORAPI_LIBRARY -u LD_LIBRARY_PATH -u VANTORSIM_BENCH VANTORSIM_STATE='$work/state' '$prefix/bin/zentrikctl' list | grep -q ' USB '"
fi
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/com.halvren.ZentrikConfig.png
  # PNG signature, then the IHDR's width and height as 32-bit big-endian numbers.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  check "icon ${size}x${size} is a ${size}x${size} PNG" sh -c "head -c 4 '$png' | grep -q PNG && [ '$dims' = '${size}x${size}' ]"
done

# A packager shipping the maker's library installs the program alone.
cmake --install "$build" --prefix "$work/program-only" --component program >/dev/null
check "the program component has the program" test -f "$work/program-only/bin/zentrikconfig"
check "the program component leaves the simulator out" \
  sh -c "! find '$work/program-only' -name 'libVantorAPI.so' -o -name vantorsim -o -name vantorsim.1 | grep -q ."
exit $fail
