#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the program's resident memory over a long run on each tab, on a
# private virtual desktop (scripts/with-desktop): the window is opened, each
# tab is clicked in turn and left shown for the given minutes, and the
# process's Rss and Pss (from /proc/<pid>/smaps_rollup) are printed every
# minute. Tabs are numbered from 0; name one to measure it alone (three runs
# of one tab each can go side by side, each on its own desktop).
#   bench/footprint.sh [build dir] [minutes per tab] [tab...]    (build, 10, 0 1 2)
# Needs xdotool besides what scripts/with-desktop needs; installs them.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build_dir="${1:-$PROJECT_ROOT/build}"
minutes="${2:-10}"
shift $(($# < 2 ? $# : 2))
tabs=("$@")
[ ${#tabs[@]} -gt 0 ] || tabs=(0 1 2)
program="$build_dir/infosistema"
[ -x "$program" ] || { echo "no $program: build the program first" >&2; exit 1; }

if [ -z "${FOOTPRINT_ON_DESKTOP:-}" ]; then
    install_missing_packages "${DESKTOP_PACKAGES[@]}" xdotool
    FOOTPRINT_ON_DESKTOP=1 exec "$PROJECT_ROOT/scripts/with-desktop" "$0" "$build_dir" "$minutes" "${tabs[@]}"
fi

program_pid=
end_started() {
    # Only what this script started, by its id.
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null || true
}
trap end_started EXIT

QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name "Informações sobre o sistema" | head -n 1)
width=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { split($2, size, "x"); print size[1] }')

# Rss and Pss in kB, from one read of smaps_rollup.
footprint() {
    awk '/^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 } END { printf "Rss %6.1f MB  Pss %6.1f MB", rss / 1024, pss / 1024 }' \
        "/proc/$program_pid/smaps_rollup"
}

printf 'shown:                 %s\n' "$(footprint)"
tab_names=("Informações do sistema" "Processos" "Memória")
for tab in "${tabs[@]}"; do
    # The tabs share the window's width equally; a click in the middle of one.
    xdotool mousemove --window "$window" $((width * (2 * tab + 1) / 6)) 10 click 1
    # Away from the window, so no hover effect is kept.
    xdotool mousemove 0 0
    for ((minute = 1; minute <= minutes; minute++)); do
        sleep 60
        printf '%-22s %2d min: %s\n' "${tab_names[tab]}" "$minute" "$(footprint)"
    done
done
