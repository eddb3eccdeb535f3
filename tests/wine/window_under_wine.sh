#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a Windows build of the program under Wine on the X display in
# DISPLAY and checks that its main window appears with its title and its
# 493 x 376 client area, in a frame that does not resize, and that
# Ctrl+Shift+Tab and Ctrl+Tab switch tabs. With a file name as third
# argument, also saves a picture of the window there (ImageMagick's import).
#   WINEPREFIX=<folder> window_under_wine.sh <wine runner> <infosistema.exe> [picture.png]
# The runner is the build's wine-run, or plain wine for a folder that must
# run on its own (scripts/package-windows).
set -euo pipefail
source "$(dirname "$0")/program_under_wine.sh"

runner="$1"
program="$2"
picture="${3:-}"
title="Informações sobre o sistema"
start_program "$runner" "$program"

window=$(wait_for_window "$title") || {
    echo "FAIL: no window titled \"$title\" appeared; the program said:" >&2
    cat "$log" >&2
    exit 1
}

# With a window manager drawing the frame, Wine's X window is the client area.
read -r width height < <(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
echo "window $window: $width x $height"
if [ "$width" != 493 ] || [ "$height" != 376 ]; then
    echo "FAIL: client area $width x $height, expected 493 x 376" >&2
    exit 1
fi

# A fixed dialog frame: Wine tells the window manager that the window can
# be neither resized nor maximised, and after a request for another size
# (which some managers carry out before the size hints take it back) the
# client area and the frame around it are the window's own size again.
read -r _ motif_functions _ < <(xprop -id "$window" _MOTIF_WM_HINTS | tr -d ',' | sed 's/.*= //')
echo "window manager functions: ${motif_functions:-none given}"
if [ -z "$motif_functions" ] || (((motif_functions & 0x12) != 0)); then
    echo "FAIL: the window manager may resize or maximise the window (functions ${motif_functions:-unset})" >&2
    exit 1
fi
# The window manager's frame: the ancestor of the window that is a child of the root.
frame="$window"
while :; do
    parent=$(xwininfo -tree -id "$frame" | awk '/Parent window id:/ { print $4 }')
    root=$(xwininfo -tree -id "$frame" | awk '/Root window id:/ { print $4 }')
    [ "$parent" = "$root" ] && break
    frame="$parent"
done
size_of() {
    xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}
frame_before=$(size_of "$frame")
xdotool windowsize "$window" 800 600
client_after= frame_after=
for _ in $(seq 20); do
    sleep 0.1
    client_after=$(size_of "$window")
    frame_after=$(size_of "$frame")
    [ "$client_after" = 493x376 ] && [ "$frame_after" = "$frame_before" ] && break
done
echo "after a request for 800 x 600: client area $client_after, frame $frame_after (before: $frame_before)"
if [ "$client_after" != 493x376 ] || [ "$frame_after" != "$frame_before" ]; then
    echo "FAIL: a request for 800 x 600 left the client area $client_after in a frame of $frame_after" >&2
    exit 1
fi

# The "Sobre" button keeps its orange face under the system's
# themed style: a point of its face left of the caption, once painted, is
# orange (the style may shade it lighter, never to grey or white).
is_orange() {
    local red=$((16#${1:1:2})) green=$((16#${1:3:2})) blue=$((16#${1:5:2}))
    [ "$red" -ge 208 ] && [ "$blue" -le 144 ] && [ "$green" -le $((red - 48)) ] && [ "$green" -ge $((blue + 32)) ]
}
face=
for _ in $(seq 50); do
    face=$(import -window "$window" -crop 1x1+45+282 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)
    [ -n "$face" ] && is_orange "$face" && break
    sleep 0.1
done
echo "face of \"Sobre\": $face"
if [ -z "$face" ] || ! is_orange "$face"; then
    echo "FAIL: the face of \"Sobre\" is ${face:-unreadable}, not its own orange" >&2
    exit 1
fi

# Ctrl+Shift+Tab and Ctrl+Tab as the keyboard sends them, through Wine's
# keyboard: the first leaves the first tab, whose side panel holds "Sobre",
# for the last one; the second comes back to it.
face_turns() {
    local wanted="$1" now
    for _ in $(seq 50); do
        now=$(import -window "$window" -crop 1x1+45+282 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)
        if [ "$wanted" = orange ] && is_orange "$now"; then return 0; fi
        if [ "$wanted" = other ] && [ -n "$now" ] && ! is_orange "$now"; then return 0; fi
        sleep 0.1
    done
    return 1
}
xdotool windowfocus --sync "$window"
for keys in ctrl+shift+Tab ctrl+Tab; do
    xdotool key --clearmodifiers "$keys"
    wanted=orange
    [ "$keys" = ctrl+Tab ] || wanted=other
    if ! face_turns "$wanted"; then
        echo "FAIL: $keys did not switch the tab" >&2
        exit 1
    fi
    echo "$keys switched the tab"
done

if [ -n "$picture" ]; then
    # Time for the first figures to show.
    sleep 3
    import -window "$window" "$picture"
    echo "saved $picture"
fi
echo "PASS: \"$title\", 493 x 376"
