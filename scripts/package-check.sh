#!/usr/bin/env bash
# The Debian package as a user gets it. Builds it (scripts/package.sh) and
# checks it with lintian (no errors), desktop-file-validate and appstreamcli;
# installs it with apt-get; on a fresh account runs varnok compute from
# /usr/bin, then the calculator offscreen with a driver that types a
# calculation, saves it, opens it again and opens Help; reads the saved
# calculation back with varnok export and graph; launches the menu entry
# through GLib; removes the package and finds nothing of it left but the
# account's saved calculations. PACKAGE_CHECK_SCREENSHOT=FILE.png also runs
# the calculator under Xvfb and grabs the screen into FILE.png. Needs root (or sudo) and refuses to touch an
# installed desktop-girvane; removes the package and its temporary folder
# however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

package=desktop-girvane
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
fail() { echo "package-check: $*" >&2; exit 1; }
installed() {
  dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null |
    grep -qx installed
}
installed && fail "$package is installed already; remove it first"

work=$(mktemp -d -t girvane-package-check.XXXXXX)
we_installed=0
cleanup() {
  if [ "$we_installed" -eq 1 ] && installed; then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq \
      "$package" >&2 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

deb=$(bash scripts/package.sh)
echo "package-check: $deb" >&2

# lintian prints every tag; only errors fail the check.
lintian --fail-on error "$deb" >&2
dpkg-deb -x "$deb" "$work/contents"
desktop-file-validate "$work"/contents/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/contents/usr/share/metainfo/*.xml >&2
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' \
  > "$work/files"

cmake --build build -j"$(nproc)" --target girvane_driver >&2

we_installed=1
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
  --no-install-recommends "$deb" >&2
installed || fail "apt-get did not install $package"

# A fresh account: nothing recorded, no per-user installation.
home="$work/home"
mkdir -p "$home"
runtime="$work/runtime"
mkdir -m 0700 "$runtime"
as_user=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home"
         XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen)

result=$("${as_user[@]}" /usr/bin/varnok compute --sex male --standard 222 \
  --age 45 --weight 180 --height 70 --abdomen 34.2 --neck 15.3)
[ "$result" = "17.00% Your BFP is OK" ] || fail "varnok compute: $result"

driver=("${as_user[@]}" QT_PLUGIN_PATH="$PWD/build/package-check"
        QT_QPA_GENERIC_PLUGINS=girvanedriver)
"${driver[@]}" timeout 300 /usr/bin/DesktopVarnok | tee "$work/driver" >&2
grep -q "girvane driver: closing the calculator" "$work/driver" ||
  fail "the driver did not finish"

# The same under Xvfb, for a person to look at the picture of the screen.
if [ -n "${PACKAGE_CHECK_SCREENSHOT:-}" ]; then
  "${driver[@]}" QT_QPA_PLATFORM=xcb \
    GIRVANE_DRIVER_SCREENSHOT="$PACKAGE_CHECK_SCREENSHOT" \
    xvfb-run -a -s "-screen 0 1024x768x24" timeout 300 /usr/bin/DesktopVarnok >&2
fi

data="$home/.local/share/DesktopGirvane"
[ "$(stat -c %a "$data")" = 700 ] || fail "$data is not the user's alone"
[ "$(stat -c %s "$data/VuduzivAdirOrozadu.vid")" -ge 359 ] ||
  fail "no calculation was saved in $data"
"${as_user[@]}" /usr/bin/varnok export --sex male > "$work/export.csv"
grep -q ',package check,' "$work/export.csv" ||
  fail "varnok export does not list the saved calculation"
"${as_user[@]}" /usr/bin/varnok graph --sex male --out "$work/chart.png"
[ -s "$work/chart.png" ] || fail "varnok graph wrote no picture"

# The menu entry as the desktop launches it; the calculator holds the pipe
# open until it ends, so the output is whole once the command substitution
# returns.
launched=$("${driver[@]}" GIRVANE_DRIVER_STEPS=launch timeout 300 \
  gio launch /usr/share/applications/org.girvane.DesktopVarnok.desktop)
echo "$launched" >&2
grep -q "window of /usr/bin/DesktopVarnok is open" <<<"$launched" ||
  fail "gio launch did not start /usr/bin/DesktopVarnok"

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq \
  "$package" >&2
installed && fail "apt-get did not remove $package"
left=0
while IFS= read -r file; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    echo "package-check: left behind: $file" >&2
    left=1
  fi
done < "$work/files"
for folder in /usr/share/desktop-girvane /usr/libexec/desktop-girvane \
              /usr/share/doc/desktop-girvane; do
  [ -e "$folder" ] && { echo "package-check: left behind: $folder" >&2; left=1; }
done
[ "$left" -eq 0 ] || fail "the package left files behind"
[ -f "$data/VuduzivAdirOrozadu.vid" ] ||
  fail "removing the package removed the user's calculations"
echo "package-check: the package installs, works and goes cleanly" >&2
