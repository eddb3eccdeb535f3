#!/usr/bin/env bash
# Starts a Windows build of the program under Wine on the X display in
# DISPLAY and checks that its main window appears with its title and its
# 493 x 376 client area, in a frame that does not resize, and that
# Ctrl+Shift+Tab and Ctrl+Tab switch tabs. With a file name as third
# argument, also saves a picture of the window there (ImageMagick's import).
#   WINEPREFIX=<folder> window_under_wine.sh <wine runner> <infosistema.exe> [picture.png]
# The runner is the build's wine-run, or plain wine for a folder that must
# run on its own (scripts/package-windows). The Wine prefix is this script's
# alone while it runs: Wine's desktop process belongs to the display it first
# started on, so the prefix's server starts here, on this display, and is
# ended here with everything the program left running in it.
set -euo pipefail
source "$(dirname "$0")/../../scripts/windows/wine-prefix.sh"

runner="$1"
program="$2"
picture="${3:-}"
title="Informações sobre o sistema"
log=$(mktemp)
program_pid=
end_wine() {
    end_wine_prefix
    [ -z "$program_pid" ] || wait "$program_pid" 2>/dev/null || true
    rm -f "$log"
}
trap end_wine EXIT
start_wine_prefix

# Windows Qt picks its own platform plugin; an xcb choice meant for the
# Linux build would stop it.
unset QT_QPA_PLATFORM
"$runner" "$program" </dev/null >"$log" 2>&1 &
program_pid=$!

# The top-level X window that Wine made for the main window, by its name.
window=
for _ in $(seq 600); do
    # awk reads to the end: an early exit would end xwininfo by SIGPIPE.
    window=$(xwininfo -root -tree | awk -v title="\"$title\":" 'index($0, title) && !found { print $1; found = 1 }')
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: no window titled \"$title\" appeared; the program said:" >&2
    cat "$log" >&2
    exit 1
fi

# With a window manager drawing the frame, Wine's X window is the client area.
read -r width height < <(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
echo "window $window: $width x $height"
if [ "$width" != 493 ] || [ "$height" != 376 ]; then
    echo "FAIL: client area $width x $height, expected 493 x 376" >&2
    exit 1
fi

# A fixed dialog frame: Wine tells the window manager that the window can
# be neither resized nor maximised, and a request for another size leaves the
# client area as it is.
read -r _ motif_functions _ < <(xprop -id "$window" _MOTIF_WM_HINTS | tr -d ',' | sed 's/.*= //')
echo "window manager functions: ${motif_functions:-none given}"
if [ -z "$motif_functions" ] || (((motif_functions & 0x12) != 0)); then
    echo "FAIL: the window manager may resize or maximise the window (functions ${motif_functions:-unset})" >&2
    exit 1
fi
xdotool windowsize "$window" 800 600
for _ in $(seq 20); do
    read -r width height < <(xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
    if [ "$width" != 493 ] || [ "$height" != 376 ]; then
        echo "FAIL: a request for 800 x 600 made the client area $width x $height" >&2
        exit 1
    fi
    sleep 0.1
done

# The "Sobre" button keeps the design's orange face under the system's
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
    echo "FAIL: the face of \"Sobre\" is ${face:-unreadable}, not the design's orange" >&2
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
