#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the program's manifest makes GetVersionExA report the true
# Windows version, and that the information tab names each system Wine can
# play by it, servers by their own names. Without a manifest that names Windows 10, Windows (and Wine)
# report 6.2, Windows 8, to a program on Windows 10; so the probe, which
# carries the same manifest resource as the program, must read 10.0 from a
# Wine prefix that plays Windows 10. (Wine 8 plays no Windows 11.)
#   WINEPREFIX=<folder> version_under_wine.sh <wine runner> <version_probe.exe>
set -euo pipefail
source "$(dirname "$0")/../../scripts/windows/wine-prefix.sh"

runner="$1"
probe="$2"

errors=$(mktemp)
trap 'end_wine_prefix; rm -f "$errors"' EXIT
start_wine_prefix

# Wine's name of a system, the version it reports, the tab's name of it as a
# workstation and as a server. Which of the two Wine plays is read from its
# answer (wProductType): Wine 8 plays Windows 7 as a server and Server 2008
# R2 as a workstation.
systems=(
    "winxp64   5.2.  Microsoft Windows XP x64|Microsoft Windows Server 2003"
    "win2k3    5.2.  Microsoft Windows XP x64|Microsoft Windows Server 2003"
    "winvista  6.0.  Microsoft Windows Vista|Microsoft Windows Server 2008"
    "win2008   6.0.  Microsoft Windows Vista|Microsoft Windows Server 2008"
    "win7      6.1.  Microsoft Windows 7|Microsoft Windows Server 2008 R2"
    "win2008r2 6.1.  Microsoft Windows 7|Microsoft Windows Server 2008 R2"
    "win8      6.2.  Microsoft Windows 8|Microsoft Windows Server 2012"
    "win81     6.3.  Microsoft Windows 8.1|Microsoft Windows Server 2012 R2"
    "win10     10.0. Microsoft Windows 10|Microsoft Windows Server 2016"
)
failures=0
servers=0
for row in "${systems[@]}"; do
    read -r system version names <<<"$row"
    wine_quietly wine reg add 'HKCU\Software\Wine' /v Version /d "$system" /f
    # The probe prints three lines: the version, the product type (1 a
    # workstation, 2 a domain controller, 3 a server) and the tab's name.
    mapfile -t answer < <(QT_QPA_PLATFORM=offscreen "$runner" "$probe" </dev/null 2>"$errors" | tr -d '\r')
    name="${names%%|*}"
    if [ "${answer[1]:-}" = 2 ] || [ "${answer[1]:-}" = 3 ]; then
        name="${names#*|}"
        servers=$((servers + 1))
    fi
    echo "$system: GetVersionExA ${answer[0]:-nothing}, product type ${answer[1]:-none}, named \"${answer[2]:-}\""
    case "${answer[0]:-}" in
        "$version"*) ;;
        *)
            echo "FAIL: $system should report $version*" >&2
            sed 's/^/  the probe said: /' "$errors" >&2
            failures=$((failures + 1))
            ;;
    esac
    if [ "${answer[2]:-}" != "$name" ]; then
        echo "FAIL: $system should be named \"$name\"" >&2
        failures=$((failures + 1))
    fi
done
if [ "$servers" -eq 0 ]; then
    echo "FAIL: Wine played no server" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the manifest names Windows 10, and each system has its name, $servers of them as servers"
