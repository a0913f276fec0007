#!/usr/bin/env bash
# Builds the .deb packages of a build folder with CPack and checks them as Debian would: each
# holds its files, copyright file and changelog; the headless zentrikctl depends on no GTK or
# wxGTK package and, unpacked into an empty folder beside the simulator package, lists the
# simulated readers; the window recommends the toolkit's translations and the simulator; every
# ELF file passes hardening-check; lintian, pedantic and with its informational tags, finds
# nothing but the tags a maintainer cannot act on (each named, with why, in the README).
#   check_packages.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
. "$(dirname "$0")/checks.sh"
for tool in dpkg-deb lintian hardening-check; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/install-deps.sh test installs it)"; exit 1; }
done

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; exit 1; }
packages=(zentrikctl vantorsim)
[ -x "$build/bin/zentrikconfig" ] && packages=(zentrikconfig "${packages[@]}")
declare -A expected=(
  [zentrikconfig]="usr/bin/zentrikconfig usr/share/man/man1/zentrikconfig.1.gz
    usr/share/doc/zentrikconfig/Manual_Zentrik.pdf usr/share/locale/de/LC_MESSAGES/zentrikconfig.mo
    usr/share/applications/com.halvren.ZentrikConfig.desktop
    usr/share/metainfo/com.halvren.ZentrikConfig.metainfo.xml
    usr/share/icons/hicolor/256x256/apps/com.halvren.ZentrikConfig.png
    usr/share/doc/zentrikconfig/examples/70-zentrik-reader.rules"
  [zentrikctl]="usr/bin/zentrikctl usr/share/man/man1/zentrikctl.1.gz
    usr/share/bash-completion/completions/zentrikctl
    usr/share/doc/zentrikctl/examples/70-zentrik-reader.rules"
  [vantorsim]="usr/bin/vantorsim usr/lib/zentrikconfig/simulator/libVantorAPI.so usr/share/man/man1/vantorsim.1.gz
    usr/share/bash-completion/completions/vantorsim"
)
for p in "${packages[@]}"; do
  deb=$(ls "$work"/pkg/${p}_*.deb 2>/dev/null || true)
  [ -n "$deb" ] || { echo "FAILED: no package $p: $(ls "$work/pkg")"; fail=1; continue; }
  echo "built $(basename "$deb")"
  dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./||' >"$work/$p.contents"
  for f in ${expected[$p]} usr/share/doc/$p/copyright usr/share/doc/$p/changelog.gz; do
    check "$p holds $f" grep -qx "$f" "$work/$p.contents"
  done
  # One package for each file: no file of the window's in zentrikctl's, and so on.
  for other in "${packages[@]}"; do
    [ "$other" = "$p" ] && continue
    for f in ${expected[$other]}; do
      check "$p leaves out $f" sh -c "! grep -qx '$f' '$work/$p.contents'"
    done
  done
done

ctl=$(ls "$work"/pkg/zentrikctl_*.deb)
echo "--- dpkg -I $(basename "$ctl")"
dpkg-deb --info "$ctl"
check "zentrikctl depends on wxBase" sh -c "dpkg-deb --field '$ctl' Depends | grep -q libwxbase3"
check "zentrikctl depends on no GTK or wxGTK package" \
  sh -c "! dpkg-deb --field '$ctl' Depends Pre-Depends Recommends | grep -Eqi 'gtk|libwx_gtk|libx11'"
if [ -x "$build/bin/zentrikconfig" ]; then
  gui=$(ls "$work"/pkg/zentrikconfig_*.deb)
  check "zentrikconfig recommends wxWidgets' translations and the simulator" \
    sh -c "dpkg-deb --field '$gui' Recommends | grep -w wx3.2-i18n | grep -qw vantorsim"
fi

# A till: zentrikctl and the simulator unpacked into an empty folder, nothing from the build.
root=$work/root
dpkg-deb -x "$ctl" "$root"
dpkg-deb -x "$(ls "$work"/pkg/vantorsim_*.deb)" "$root"
mkdir -m 700 "$work/state"
printf 'reader usb luid=7\nreader serial port=3 luid=9\n' >"$work/bench"
check "the unpacked zentrikctl lists the simulated readers through the unpacked library" \
  sh -c "env -u VANTORAPI_LIBRARY VANTORSIM_BENCH='$work/bench' VANTORSIM_STATE='$work/state' \
           '$root/usr/bin/zentrikctl' list >'$work/list' && cat '$work/list' &&
         grep -Eq '^ *1 +USB .*LUID +7' '$work/list' && grep -Eq '^ *2 +serial +COM3 .*LUID +9' '$work/list'"
for program in usr/bin/zentrikctl usr/bin/vantorsim usr/lib/zentrikconfig/simulator/libVantorAPI.so; do
  check "ldd $program: no GTK, X or wxGTK library" \
    sh -c "ldd '$root/$program' >'$work/ldd' && ! grep -Eqi 'gtk|libX11|libwx_gtk' '$work/ldd'"
done

# Every ELF file of every package built with the distribution's hardening: PIE, stack
# protector, _FORTIFY_SOURCE, RELRO, immediate binding, control-flow protection.
for p in "${packages[@]}"; do
  dpkg-deb -x "$(ls "$work"/pkg/${p}_*.deb)" "$work/all"
done
elves=$(find "$work/all" -type f -exec sh -c 'head -c 4 "$1" | grep -q "^.ELF"' _ {} \; -print | sort)
# The programs and the simulated library: one ELF file a package, and the library.
check "the packages hold $((${#packages[@]} + 1)) ELF files" \
  test "$(printf '%s\n' "$elves" | grep -c .)" -eq $((${#packages[@]} + 1))
check "the build was configured with -DZENTRIK_DISTRO_FLAGS=ON (as scripts/test.sh does)" \
  grep -q '^ZENTRIK_DISTRO_FLAGS:BOOL=ON' "$build/CMakeCache.txt"
# Control-flow protection is asked for but cannot show: Debian 12's own start files (glibc's
# Scrt1.o, crti.o, crtn.o) carry no IBT/SHSTK property, so the linker drops it from every
# program linked there (/usr/bin/ls too). Named in the README's packaging section.
for elf in $elves; do
  check "hardening-check ${elf#"$work/all/"}" hardening-check --nocfprotection "$elf"
done

# lintian, pedantic and with its informational tags. Suppressed: the tags a maintainer cannot
# act on, each named in the README's packaging section with the reason. One run for all of
# them: most of lintian's time is its start.
unactionable=(
)
debs=()
for p in "${packages[@]}"; do debs+=("$(ls "$work"/pkg/${p}_*.deb)"); done
suppress=()
[ ${#unactionable[@]} -gt 0 ] && suppress=(--suppress-tags "$(IFS=,; echo "${unactionable[*]}")")
# (As root it also warns about that, which is no finding about the packages.)
if lintian --pedantic -I --fail-on error,warning,info,pedantic --no-cfg "${suppress[@]}" "${debs[@]}" >"$work/lintian" 2>&1 &&
   ! grep -v '^running with root privileges is not recommended!$' "$work/lintian" | grep -q .; then
  echo "ok: lintian --pedantic -I ${packages[*]}"
else
  echo "FAILED: lintian --pedantic -I ${packages[*]}"; cat "$work/lintian"; fail=1
fi
exit $fail
