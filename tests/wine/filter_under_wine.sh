#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The process filter of the Windows program under Wine, with the keys a
# user types through Wine's keyboard: on "Processos", Ctrl+F and then a
# name, or the name typed straight on the list, shows only the program's
# own row with the filter strip below the rows; Escape brings every row
# back and closes the strip. Three rounds, the two ways by turns.
#   WINEPREFIX=<folder> filter_under_wine.sh <wine runner> <infosistema.exe>
set -euo pipefail
source "$(dirname "$0")/program_under_wine.sh"

runner="$1"
program="$2"
title="Informações sobre o sistema"
# The list's rows and the strip, in the client area (pixels at 96 dpi):
# the list sits at 24,40 and is 445 x 233 pixels, its header about 25
# pixels high; the strip takes the last 26 pixels of its inside. Wine's
# own processes, some ten, fill fewer rows than the region holds.
rows_region=420x160+28+66
strip_region=420x20+28+249

start_program "$runner" "$program"
window=$(wait_for_window "$title") || {
    echo "FAIL: no window titled \"$title\" appeared; the program said:" >&2
    cat "$log" >&2
    exit 1
}

# text_lines <region>: how many lines of text the region shows: runs of at
# least four pixel rows that hold a dark pixel (the current row's dotted
# outline is one pixel high, and the hovered row's tint is light).
text_lines() {
    import -window "$window" -crop "$1" -colorspace Gray -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 < 110 { dark[$2] = 1 }
            END {
                lines = 0; run = 0
                for (y = 0; y <= 200; y++) {
                    if (y in dark) { run++; continue }
                    if (run >= 4) lines++
                    run = 0
                }
                print lines
            }'
}
# until_shown <wanted rows: "1" or "more"> <wanted strip: "shown" or "hidden">:
# waits up to five seconds for the rows and the strip to be so; the last
# counts in $rows and $strip.
until_shown() {
    for _ in $(seq 50); do
        rows=$(text_lines "$rows_region")
        strip=$(text_lines "$strip_region")
        if { [ "$1" = 1 ] && [ "$rows" -eq 1 ]; } || { [ "$1" = more ] && [ "$rows" -ge 3 ]; }; then
            { [ "$2" = shown ] && [ "$strip" -ge 1 ]; } || { [ "$2" = hidden ] && [ "$strip" -eq 0 ]; } && return 0
        fi
        sleep 0.1
    done
    return 1
}

xdotool windowfocus --sync "$window"
# "Processos" is the second tab.
xdotool key --clearmodifiers ctrl+Tab
if ! until_shown more hidden; then
    echo "FAIL: Ctrl+Tab showed no process list ($rows lines of rows, $strip in the strip)" >&2
    exit 1
fi
for round in 1 2 3; do
    how="typed on the list"
    if [ $((round % 2)) -eq 1 ]; then
        how="after Ctrl+F"
        xdotool key --clearmodifiers ctrl+f
    fi
    xdotool type --delay 30 infosistema
    if ! until_shown 1 shown; then
        echo "FAIL (round $round, $how): \"infosistema\" left $rows lines of rows, $strip in the strip" >&2
        exit 1
    fi
    echo "round $round: \"infosistema\" $how shows one row and the strip"
    xdotool key --clearmodifiers Escape
    if ! until_shown more hidden; then
        echo "FAIL (round $round): Escape left $rows lines of rows, $strip in the strip" >&2
        exit 1
    fi
    echo "round $round: Escape shows $rows rows and no strip"
done
echo "PASS"
