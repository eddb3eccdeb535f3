#!/usr/bin/env bash
# Checks that the program's manifest makes GetVersionExA report the true
# Windows version. Without a manifest that names Windows 10, Windows (and
# Wine) report 6.2, Windows 8, to a program on Windows 10; so the probe, which
# carries the same manifest resource as the program, must read 10.0 from a
# Wine prefix that plays Windows 10.
#   WINEPREFIX=<folder> version_under_wine.sh <wine runner> <version_probe.exe>
set -euo pipefail
source "$(dirname "$0")/../../scripts/windows/wine-prefix.sh"

runner="$1"
probe="$2"

trap end_wine_prefix EXIT
start_wine_prefix
wine_quietly wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f

version=$("$runner" "$probe" </dev/null | tr -d '\r')
echo "GetVersionExA: $version"
case "$version" in
    10.0.*) echo "PASS: the manifest names Windows 10" ;;
    *) echo "FAIL: expected 10.0.*, the version Wine plays" >&2; exit 1 ;;
esac
