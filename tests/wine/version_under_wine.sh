#!/usr/bin/env bash
# Checks that the program's manifest makes GetVersionExA report the true
# Windows version. Without a manifest that names Windows 10, Windows (and
# Wine) report 6.2, Windows 8, to a program on Windows 10; so the probe, which
# carries the same manifest resource as the program, must read 10.0 from a
# Wine prefix that plays Windows 10.
#   WINEPREFIX=<folder> version_under_wine.sh <wine runner> <version_probe.exe>
set -euo pipefail

runner="$1"
probe="$2"
: "${WINEPREFIX:?set WINEPREFIX to a Wine prefix no other program is using}"
export WINEPREFIX WINEDEBUG=-all

end_wine() { wineserver -k </dev/null >/dev/null 2>&1 || true; }
trap end_wine EXIT
mkdir -p "$WINEPREFIX"
# Wine's service processes keep the standard streams they start with: none
# of ours. No X display either, so the display-less driver.
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1

version=$("$runner" "$probe" </dev/null | tr -d '\r')
echo "GetVersionExA: $version"
case "$version" in
    10.0.*) echo "PASS: the manifest names Windows 10" ;;
    *) echo "FAIL: expected 10.0.*, the version Wine plays" >&2; exit 1 ;;
esac
