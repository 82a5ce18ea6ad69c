#!/usr/bin/env bash
# Makes the Debian packages from this build tree, unpacks them into a private root and checks
# what a desktop and an administrator rely on: the program starts from there (its run path and
# resources are right), the desktop entry and metainfo validate, every file the entry, the
# D-Bus service and the systemd unit name is in the packages, and lintian finds no error.
# Usage: check_packages.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
id=org.tickvale.Tickvale

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# The value of KEY in the first group of a desktop-style FILE.
key() { sed -n "s/^$2=//p" "$1" | head -n1; }
packaged() { [[ -e "$root$1" ]] || fail "$2 names $1, which no package installs"; }

"$root/usr/bin/tickvale" --self-test || fail "the unpacked tickvale --self-test"

desktop="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli"

[[ "$(key "$desktop" DBusActivatable)" == true ]] || fail "the desktop entry is not D-Bus activatable"
grep -q "^Exec=tickvale\( \|$\)" "$desktop" || fail "the desktop entry does not run tickvale"
packaged /usr/bin/tickvale "the desktop entry"
icon="$(key "$desktop" Icon)"
packaged "/usr/share/icons/hicolor/scalable/apps/$icon.svg" "the desktop entry"
for size in 48 128 256; do
  packaged "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" "the desktop entry"
done

service="$root/usr/share/dbus-1/services/$id.service"
[[ "$(key "$service" Name)" == "$id" ]] || fail "the D-Bus service does not own $id"
packaged "$(key "$service" Exec)" "the D-Bus service"

unit="$root/lib/systemd/system/tickvale-syncd.service"
read -r program _ config <<<"$(key "$unit" ExecStart)"
packaged "$program" "the systemd unit"
packaged "$config" "the systemd unit"

lintian --fail-on error "${debs[@]}" || fail "lintian"
exit "$failed"
