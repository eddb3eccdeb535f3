#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of the Windows program under Wine, on the X display in
# DISPLAY, started in each way a Windows user starts it: from Explorer (no
# console and no standard streams: help, version and refusals come in a
# message box, and a file dropped on the program opens the window), from a
# console in a Japanese locale (code page 932: the text keeps its accents),
# and with its output to a pipe (the version with its licence, the help of
# Windows).
#   WINEPREFIX=<folder> command_line_under_wine.sh <wine runner> <infosistema.exe>
set -euo pipefail
source "$(dirname "$0")/../../scripts/windows/wine-prefix.sh"

runner="$1"
program="$2"
work=$(mktemp -d)
end_wine() {
    end_wine_prefix
    rm -rf "$work"
}
trap end_wine EXIT
start_wine_prefix
# Windows Qt picks its own platform plugin.
unset QT_QPA_PLATFORM

failures=0
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# The first X window of that title that is on screen, or nothing. (Wine
# makes a window before it shows it.)
window_titled() {
    local window
    for window in $(xwininfo -root -tree | awk -v title="\"$1\":" 'index($0, title) { print $1 }'); do
        if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$window"
            return
        fi
    done
}
client_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}

# From Explorer: start.exe opens the program as Explorer does, with neither
# a console nor standard streams. The argument names what has to appear:
# "box" (a message box titled infosistema) or "window" (the main window).
from_explorer() {
    local expected_status="$1" appears="$2"
    shift 2
    local title=infosistema
    [ "$appears" = window ] && title="Informações sobre o sistema"
    "$runner" start /wait /unix "$program" "$@" </dev/null >"$work/log" 2>&1 &
    local started=$! window= status=0
    for _ in $(seq 300); do
        window=$(window_titled "$title")
        [ -n "$window" ] && break
        kill -0 "$started" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "from Explorer with $*: no $appears titled \"$title\" appeared"
        end_wine_prefix
        start_wine_prefix
        return
    fi
    local size
    size=$(client_size "$window")
    if [ "$appears" = box ]; then
        [ "$size" != 493x376 ] || fail "from Explorer with $*: the main window opened instead of a message box"
        wmctrl -i -c "$window" || true
    else
        [ "$size" = 493x376 ] || fail "from Explorer with $*: a $size window instead of the main window"
        wmctrl -i -c "$window" || true
    fi
    wait "$started" || status=$?
    echo "from Explorer with $*: $appears ($size), exit status $status"
    [ "$status" = "$expected_status" ] || fail "from Explorer with $*: exit status $status, expected $expected_status"
}

dropped=$(winepath -w "$program" 2>/dev/null)
from_explorer 0 box --help
from_explorer 0 box --version
from_explorer 2 box --bogus
from_explorer 0 window "$dropped"
from_explorer 2 box "$dropped.nao-existe"

# From a console in Japanese: a private copy of the locale (localedef, from
# Debian's locales package), so nothing of the machine's changes.
localedef -i ja_JP -f UTF-8 "$work/ja_JP.UTF-8" 2>/dev/null
help=$(LOCPATH="$work" LC_ALL=ja_JP.UTF-8 script -qec "$runner '$program' --help" /dev/null </dev/null |
    sed -e 's/\x1b\[\([0-9]*\)C/ /g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r')
grep -q "Opções:" <<<"$help" && grep -q "memória e da CPU" <<<"$help" ||
    fail "the help on a Japanese console lost its accents: $(head -n 3 <<<"$help")"
echo "on a Japanese console: $(grep -m 1 'Opções' <<<"$help" || echo '(no Opções)')"

# To a pipe, as a script reads it: the version with its licence, as GNU
# programs give it, and the help of Windows, which names no manual page
# and no option of X11.
version=$("$runner" "$program" --version </dev/null 2>&1 | tr -d '\r')
# (A pipe gets the ANSI code page: only the plain letters are compared.)
[ "$(head -n 1 <<<"$version")" = "infosistema 1.0" ] && grep -q "GPLv3+" <<<"$version" &&
    grep -q "QUALQUER GARANTIA" <<<"$version" || fail "--version to a pipe printed \"$version\""
help=$("$runner" "$program" --help </dev/null 2>&1 | tr -d '\r')
grep -q "LEIA-ME.txt" <<<"$help" && ! grep -q -e "infosistema(1)" -e "-display" <<<"$help" ||
    fail "--help to a pipe is not the help of Windows: \"$help\""
status=0
refusal=$("$runner" "$program" --bogus </dev/null 2>&1 >/dev/null) || status=$?
grep -q -- "--bogus" <<<"$refusal" && [ "$status" = 2 ] ||
    fail "--bogus to a pipe: exit status $status, \"$refusal\""

[ "$failures" -eq 0 ] || exit 1
echo "PASS: help, version, refusals and dropped files from Explorer, a console and a pipe"
