#!/usr/bin/env bash
# Installs what is missing, builds everything, installs Desktop Girvane for
# the current user from build/bin (replacing an earlier installation, so the
# newest build runs) and starts the installed calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
# The installer copies from its working folder and prints where it installed.
folder=$(cd build/bin && ./GirvaneInstaller --unattended)
exec "$folder/DesktopVarnok" "$@"
