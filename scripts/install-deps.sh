#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the tests, the
# benchmarks and our own package need (for the package: dpkg-shlibdeps,
# lintian, appstreamcli and gio); does nothing when all are present. Shared
# by the README's commands and CI.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  fonts-dejavu-core fonts-liberation2 at-spi2-core dbus-x11
  xvfb xauth libglib2.0-bin xdotool
  fp-utils libchm-dev xdg-utils locales desktop-file-utils poppler-utils
  clang-format clang libclang-rt-14-dev
  dpkg-dev lintian appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
