#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine, on a desktop with a window manager.
# requests: "Sobre" once or twice, then "Sair", leaves the
# About window on screen (a tool window, with no taskbar button to find it
# by); asked to close in any way a user's desktop asks, it closes on the
# first request and the program ends with status 0. Each request after one
# and after two clicks, and each such run more than once, since a close
# that goes astray does so only in some runs.
# keys: each "Sobre" opens the About window as the active window, as the
# manager has it, and the keys typed then, Alt+F4 and Escape by turns,
# close it and not the main window, which is active again afterwards. Ten
# times each: Alt+F4 closed the main window in 9 tries of 10 while the
# About window was left inactive, Escape failed in 2 of 30.
#   WINEPREFIX=<folder> about_closes_under_wine.sh <wine runner> <infosistema.exe> <close_window.exe> requests|keys
set -euo pipefail
source "$(dirname "$0")/program_under_wine.sh"

runner="$1"
program="$2"
close_window="$3"
checks="$4"
main_title="Informações sobre o sistema"
about_title="Sobre"
# The buttons' centres in the main window's client area, as the layout
# places them (in twips: the menu frame at 120,360, each button 1095 x 315
# at 360,3720 and 360,4200; 15 twips to the pixel).
sobre=(68 282)
sair=(68 314)
rounds=2

# The X window Wine made for the top-level window of that title, once it is on screen.
shown_window() {
    local window
    # awk reads to the end: an early exit would end xwininfo by SIGPIPE.
    window=$(xwininfo -root -tree | awk -v title="\"$1\":" 'index($0, title) && !found { print $1; found = 1 }')
    [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && echo "$window"
}
# until_true <tenths of a second> <command...>
until_true() {
    local tenths="$1" step
    shift
    for ((step = 0; step < tenths; step++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
about_shown() { shown_window "$about_title" >/dev/null; }
main_gone() { ! shown_window "$main_title" >/dev/null; }
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
# Clicks until the click has done what it should: a window can be on screen
# a moment before the program takes its clicks.
click_until() {
    local window="$1" x="$2" y="$3" attempt
    shift 3
    for attempt in $(seq 10); do
        click "$window" "$x" "$y"
        until_true 30 "$@" && return 0
    done
    return 1
}

# open_main_window <what is being tried>: starts the program and waits for
# its main window, in $main.
open_main_window() {
    start_program "$runner" "$program"
    main=
    until_true 300 shown_window "$main_title" >/dev/null && main=$(shown_window "$main_title")
    if [ -z "$main" ]; then
        echo "FAIL ($1): the main window did not show; the program said:" >&2
        cat "$log" >&2
        exit 1
    fi
}

# The X window the manager names as the active one.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'
}
# is_active <X window>: the manager has it active (xwininfo and xprop write
# the same window with and without leading zeros).
is_active() {
    [ $(($(active_window))) -eq $(($1)) ]
}

# The keys typed at once after each "Sobre", in one run of the program.
one_window_gone() { ! about_shown || main_gone; }
if [ "$checks" = keys ]; then
    open_main_window "the first \"$about_title\""
    failures=0
    for round in $(seq 20); do
        key=Escape
        [ $((round % 2)) -eq 1 ] && key=alt+F4
        what="$key after \"$about_title\", round $round"
        if ! click_until "$main" "${sobre[@]}" about_shown; then
            echo "FAIL ($what): \"$about_title\" showed no About window" >&2
            exit 1
        fi
        about=$(shown_window "$about_title")
        if ! until_true 50 is_active "$about"; then
            echo "FAIL ($what): the About window is not the active window ($(active_window) is)" >&2
            failures=$((failures + 1))
        fi
        xdotool key "$key"
        until_true 50 one_window_gone || true
        if main_gone || program_ended; then
            echo "FAIL ($what): the main window closed" >&2
            exit 1
        fi
        if about_shown; then
            echo "FAIL ($what): the About window is still on screen" >&2
            exit 1
        fi
        if ! until_true 50 is_active "$main"; then
            echo "FAIL ($what): the main window is not active again ($(active_window) is)" >&2
            failures=$((failures + 1))
        fi
    done
    [ "$failures" -eq 0 ] || exit 1
    echo "PASS"
    exit 0
fi

# ask_to_close <request> <About window>
ask_to_close() {
    case "$1" in
        # The manager's close box: it sends WM_DELETE_WINDOW, which Wine's
        # X11 driver turns into the system menu's close.
        close-box) wmctrl -i -c "$2" ;;
        # Alt+F4 on the keyboard, to the window that has the focus.
        alt-f4)
            xdotool windowactivate --sync "$2"
            xdotool key --clearmodifiers alt+F4
            ;;
        # The Windows messages themselves, from another Windows program.
        wm-close) "$runner" "$close_window" "$about_title" message </dev/null ;;
        sc-close) "$runner" "$close_window" "$about_title" system-menu </dev/null ;;
    esac
}

runs=0 closed=0
for round in $(seq "$rounds"); do
    for request in close-box alt-f4 wm-close sc-close; do
        for clicks in 1 2; do
            runs=$((runs + 1))
            what="$request after $clicks click(s) on \"$about_title\", round $round"
            open_main_window "$what"
            if ! click_until "$main" "${sobre[@]}" about_shown; then
                echo "FAIL ($what): \"$about_title\" showed no About window" >&2
                exit 1
            fi
            [ "$clicks" -eq 1 ] || click "$main" "${sobre[@]}"
            about=$(shown_window "$about_title") || true
            if ! click_until "$main" "${sair[@]}" main_gone; then
                echo "FAIL ($what): \"Sair\" left the main window on screen" >&2
                exit 1
            fi
            if ! about_shown; then
                echo "FAIL ($what): the About window went with the main window" >&2
                exit 1
            fi

            if ! ask_to_close "$request" "$about"; then
                echo "FAIL ($what): the request could not be sent" >&2
                exit 1
            fi
            if until_true 50 program_ended; then
                status=0
                wait "$program_pid" || status=$?
                program_pid=
                if [ "$status" -ne 0 ]; then
                    echo "FAIL ($what): the program ended with status $status" >&2
                    exit 1
                fi
                closed=$((closed + 1))
            else
                echo "FAIL ($what): the program still runs after one request to close the About window" >&2
                about_shown && echo "  and the About window is still on screen" >&2
                # The prefix's server takes the stuck program with it; the
                # next run starts it again.
                end_wine_prefix
                wait "$program_pid" 2>/dev/null || true
                program_pid=
                start_wine_prefix
            fi
        done
    done
done
echo "$closed of $runs runs: the About window closed on the first request and the program ended"
[ "$closed" -eq "$runs" ] || exit 1
echo "PASS"
