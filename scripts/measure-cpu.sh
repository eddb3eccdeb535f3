#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how much CPU time the running program takes with the "Memória"
# tab shown and the ticker at its fastest (100 ms), over a minute, on a
# virtual X server (Xvfb), driven with xdotool. The minute starts once the
# graph has filled its strip (about 40 s at that speed), so it measures the
# steady state in which every tick scrolls.
#   scripts/measure-cpu.sh [seconds]     (60 unless given)
# Needs the Debian packages xvfb, x11-utils and xdotool; installs them when
# missing.
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds="${1:-60}"
install_missing_packages xvfb x11-utils xdotool
configure_and_build "$PROJECT_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# A display number that no X server uses yet.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
export DISPLAY=":$display"

xvfb_pid=
program_pid=
end_started() {
    # Only what this script started, by its id.
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
}
trap end_started EXIT

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$PROJECT_ROOT/build/infosistema" >/dev/null 2>&1 &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name "Informações sobre o sistema" | head -n 1)

# Places in the window, in pixels from its top-left corner: the "Memória"
# tab, then the update-speed slider, which Home moves to 0 (100 ms).
xdotool mousemove --window "$window" 410 10 click 1
sleep 0.5
xdotool mousemove --window "$window" 380 80 click 1
sleep 0.3
xdotool key Home
# Away from the window, so no hover effect is measured.
xdotool mousemove 1000 760
sleep 45

# utime + stime of a process, in clock ticks (fields 14 and 15 of its stat;
# the name in parentheses is cut off first).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$program_pid")
started=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ticks "$program_pid")
finished=$(date +%s.%N)

awk -v ticks=$((after - before)) -v hz="$hz" -v from="$started" -v to="$finished" 'BEGIN {
    cpu = ticks / hz; wall = to - from
    printf "CPU time: %.2f s in %.1f s of running: %.2f %% of one core\n", cpu, wall, 100 * cpu / wall
}'
