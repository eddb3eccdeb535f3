#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The most descriptors the program holds at once besides its pidfds, which
# sets what the process list leaves to the rest of the program
# (DescriptorsLeftToTheProgram). The program runs on a private desktop
# (scripts/with-desktop) whose session says a screen reader runs, so that Qt's
# accessibility bridge connects, and is driven by keys for a minute: on
# "Processos" and "Memória", Tab through the controls with Space on each (a
# rebuild, the gauges' colour dialogs), the menu Shift+F10 opens and its last
# entry ("Sobre"), Escape after each. Its descriptors are read every 2 ms
# meanwhile, through ten-second rebuilds and their snapshots.
#
#   bench/tasks/own_descriptors.sh [build dir]   (build)
#
# Prints the peak and what the descriptors were at that moment.
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"

if [ -z "${OWN_DESCRIPTORS_DESKTOP:-}" ]; then
    OWN_DESCRIPTORS_DESKTOP=1 exec "$root/scripts/with-desktop" "$0" "$build_dir"
fi

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
"$build_dir/infosistema" 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

# "peak", then the peak's descriptors, one per line, by what they are.
python3 - "$program" >"$build_dir/own_descriptors.txt" <<'WATCH' &
import os, sys, time
folder = f"/proc/{sys.argv[1]}/fd"
peak, held = 0, []
end = time.monotonic() + 75
while time.monotonic() < end:
    try:
        names = os.listdir(folder)
    except FileNotFoundError:
        break
    targets = []
    for name in names:
        try:
            targets.append(os.readlink(f"{folder}/{name}"))
        except OSError:
            pass
    others = [t for t in targets if t != "anon_inode:[pidfd]"]
    if len(others) > peak:
        peak, held = len(others), others
    time.sleep(0.002)
print("peak", peak)
kinds = {}
for target in held:
    kind = "socket" if target.startswith("socket:") else "pipe" if target.startswith("pipe:") else target
    kinds[kind] = kinds.get(kind, 0) + 1
for kind, count in sorted(kinds.items(), key=lambda k: -k[1]):
    print(f"{count:4} {kind}")
WATCH
watcher=$!

window=$(xdotool search --sync --pid "$program" --onlyvisible | head -1)
xdotool windowactivate --sync "$window"
# From the first tab, whose buttons would end the program, to "Processos"
# and "Memória", twice.
for tab in 1 2 3 4 5 6; do
    xdotool key ctrl+Tab
    sleep 1
    [ $((tab % 3)) -ne 0 ] || continue
    for control in $(seq 12); do
        xdotool key Tab
        sleep 0.2
        xdotool key space
        sleep 0.6
        xdotool key Escape
        sleep 0.3
    done
    xdotool key shift+F10
    sleep 0.5
    xdotool key Up Return
    sleep 1
    xdotool key Escape
    sleep 0.5
done
kill -0 "$program" || { echo "own_descriptors: the program ended while it was driven" >&2; exit 1; }
wait "$watcher"
cat "$build_dir/own_descriptors.txt"
