#!/usr/bin/env bash
# Installs what is missing, builds the programs and the help file (not the
# tests), and makes the Debian package with CPack in build/package/; prints
# the package's path. Install it with
#   sudo apt install ./build/package/desktop-girvane_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build >&2
cmake --build build -j"$(nproc)" --target varnok_package_contents >&2
rm -f build/package/desktop-girvane_*.deb
(cd build && cpack -G DEB -B "$PWD/package") >&2
debs=(build/package/desktop-girvane_*_amd64.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "$PWD/${debs[0]}"
