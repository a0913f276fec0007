#!/usr/bin/env bash
# Installs what building (run) or building and testing (test) needs on Debian 12, and only
# what is missing, so a machine that has everything is not touched. "headless" is what a build
# of zentrikctl and the simulator alone needs (cmake -DZENTRIK_GUI=OFF): no GTK development
# package (wx-config and wxWidgets' headers come with libwxgtk3.2-dev; only wxBase is linked).
#   scripts/install-deps.sh run|test|headless|bench
set -euo pipefail
what=${1:-run}
# nlohmann-json3-dev: zentrikctl writes its JSON with it (header-only: nothing at run time).
if [ "$what" = headless ]; then
  pkgs=(cmake g++ make ninja-build libwxgtk3.2-dev nlohmann-json3-dev)
else
  # groff builds the PDF manual, gettext the German catalog; GTK's own headers serve what
  # wxWidgets does not reach (screen reader names, spin arrows, greyed tabs).
  # The manual embeds its fonts: ghostscript's URW fonts, which groff only recommends.
  pkgs=(cmake g++ make ninja-build pkg-config libwxgtk3.2-dev libgtk-3-dev groff gettext
    nlohmann-json3-dev libgs10-common fonts-urw-base35)
fi
if [ "$what" = bench ]; then
  # bench/startup.sh: the toolkit's minimal sample, an X server, window lookup, the
  # accessibility bus inside a D-Bus session.
  pkgs+=(wx3.2-examples xvfb xauth xdotool at-spi2-core dbus-daemon dbus-bin)
fi
if [ "$what" = test ]; then
  # openbox: the window tests type and click as a person does, under a window manager.
  pkgs+=(xvfb xauth openbox libgtest-dev libgmock-dev googletest libbenchmark-dev binutils)
  # The installation checks: desktop entry, AppStream data, man pages, the PDF, the .deb.
  pkgs+=(desktop-file-utils appstream man-db poppler-utils dpkg-dev lintian mandoc)
  # hardening-check on the packaged programs; the bash completions loaded as bash-completion
  # loads them.
  pkgs+=(devscripts bash-completion)
  # The Ansible collection: the playbook test, ansible-lint, and what ansible-test's sanity
  # tests need, from Debian rather than from PyPI (the collection's tests/sanity/run-offline.sh).
  pkgs+=(ansible-core ansible-lint python3-venv python3-pycodestyle pylint yamllint
    python3-voluptuous python3-jinja2 python3-yaml python3-packaging shellcheck)
  # The sanitized fuzzing run: clang with libFuzzer's runtime.
  pkgs+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
