#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder it may not depend
# on. Each folder's own files (not its subfolders, which are folders of
# their own) may include only the folders listed for it; the pure engine
# nothing but itself, the platform layer nothing above it, and so on up to
# the programs. See docs/architecture.md for the picture.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [engine]="engine"
  [platform]="platform"
  [platform/ui]="platform/ui platform"
  [settings]="settings engine platform"
  [settings/ui]="settings/ui settings engine platform platform/ui resources"
  [records]="records engine settings platform"
  [records/ui]="records/ui records engine settings platform platform/ui resources"
  [resources]="resources platform/ui"
  [worksheet]="worksheet engine"
  [worksheet/ui]="worksheet/ui worksheet engine platform platform/ui resources"
  [chart]="chart records engine settings platform platform/ui resources"
  [help]="help platform platform/ui resources"
  [ui]="ui chart help worksheet/ui worksheet records/ui records settings/ui settings engine platform platform/ui resources"
  [cli]="cli chart worksheet records settings engine platform platform/ui resources"
  [installer]="installer settings engine platform platform/ui resources"
  [uninstaller]="uninstaller settings engine platform platform/ui"
)

status=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp "$folder"/templates/*.cpp; do
    [ -f "$file" ] || continue
    while IFS= read -r header; do
      included=${header%/*}
      if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
        echo "$file includes $header: $folder may not depend on $included" >&2
        status=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)"$/\1/p' "$file")
  done
done
[ "$status" -eq 0 ] && echo "layers: every include is allowed"
exit "$status"
