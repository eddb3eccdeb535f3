#!/usr/bin/env bash
# Start-up against lxtask, side by side in one run on a private virtual
# desktop (scripts/with-desktop): the time from exec to the first map of the
# program's window, as the X server reports it (bench/startup/time_to_map),
# over rounds that take the two programs in turn. Prints the median of each
# and their ratio.
#   bench/startup.sh [build dir] [rounds]    (build, 21)
# Installs lxtask (only this benchmark uses it) and what the desktop needs.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build_dir="${1:-$PROJECT_ROOT/build}"
rounds="${2:-21}"
timer="$build_dir/bench/startup/time_to_map"
program="$build_dir/infosistema"
for built in "$timer" "$program"; do
    [ -x "$built" ] || { echo "no $built: build the program and the benchmarks first" >&2; exit 1; }
done

if [ -z "${STARTUP_ON_DESKTOP:-}" ]; then
    install_missing_packages "${DESKTOP_PACKAGES[@]}" lxtask
    STARTUP_ON_DESKTOP=1 exec "$PROJECT_ROOT/scripts/with-desktop" "$0" "$build_dir" "$rounds"
fi

export QT_QPA_PLATFORM=xcb
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

ours=()
theirs=()
# One start of each first, not counted: the first reads fonts and libraries
# from the disk.
"$timer" "$program" >/dev/null
"$timer" lxtask >/dev/null
for ((round = 0; round < rounds; round++)); do
    ours+=("$("$timer" "$program")")
    theirs+=("$("$timer" lxtask)")
done
ours_ms=$(printf '%s\n' "${ours[@]}" | median)
theirs_ms=$(printf '%s\n' "${theirs[@]}" | median)
printf 'infosistema: median %s ms of %d starts (%s)\n' "$ours_ms" "$rounds" "${ours[*]}"
printf 'lxtask:      median %s ms of %d starts (%s)\n' "$theirs_ms" "$rounds" "${theirs[*]}"
awk -v a="$ours_ms" -v b="$theirs_ms" 'BEGIN { printf "ratio: %.3f (goal: 0.9 or less)\n", a / b }'
