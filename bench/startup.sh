#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up against a bare Qt window and against lxtask, side by side in one
# run on a private virtual desktop (scripts/with-desktop): the time from exec
# to the first map of each program's window, as the X server reports it
# (bench/startup/time_to_map), over rounds that take the programs in turn.
# It runs in a pid namespace of its own that holds STARTUP_PROCESSES
# processes (270 unless given; idle ones of bench/tasks/idle_processes fill
# it up), since the program's first snapshot reads every process and other
# jobs' processes must not count.
# The bare window (bench/startup/bare_window) shows one label in the
# program's main font, built with the same flags: what the toolkit itself
# costs to map a window with text. Prints the load average, the median of
# each and each program's ratio to the other two.
#   bench/startup.sh [build dir] [rounds] [other builds of the program...]
#     (build, 21; each other build, named by its path, takes its turn too)
# Installs lxtask (only this benchmark uses it) and what the desktop needs.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build_dir="${1:-$PROJECT_ROOT/build}"
rounds="${2:-21}"
others=("${@:3}")
timer="$build_dir/bench/startup/time_to_map"
names=(infosistema bare-qt lxtask "${others[@]}")
programs=("$build_dir/infosistema" "$build_dir/bench/startup/bare_window" lxtask "${others[@]}")
for built in "$timer" "${programs[@]:0:2}" "${others[@]}"; do
    [ -x "$built" ] || { echo "no $built: build the program and the benchmarks first" >&2; exit 1; }
done

if [ -z "${STARTUP_IN_NAMESPACE:-}" ]; then
    install_missing_packages "${DESKTOP_PACKAGES[@]}" lxtask
    user_namespace=()
    [ "$(id -u)" -eq 0 ] || user_namespace=(--user --map-root-user)
    STARTUP_IN_NAMESPACE=1 exec unshare "${user_namespace[@]}" --pid --fork --mount-proc \
        "$0" "$build_dir" "$rounds" "${others[@]}"
fi
if [ -z "${STARTUP_ON_DESKTOP:-}" ]; then
    # The first process of the namespace: its idle processes end with it.
    entries=(/proc/[0-9]*)
    # The desktop adds Xvfb, D-Bus, openbox and a few shells.
    missing=$((${STARTUP_PROCESSES:-270} - ${#entries[@]} - 6))
    exec {ready}< <("$build_dir/bench/tasks/idle_processes" "$((missing > 0 ? missing : 0))")
    read -r _ <&"$ready"
    STARTUP_ON_DESKTOP=1 "$PROJECT_ROOT/scripts/with-desktop" "$0" "$build_dir" "$rounds" "${others[@]}"
    exit
fi

export QT_QPA_PLATFORM=xcb
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

echo "load average $(cut -d' ' -f1-3 /proc/loadavg) before the rounds"
declare -A times
# One start of each first, not counted: the first reads fonts and libraries
# from the disk.
for program in "${programs[@]}"; do "$timer" "$program" >/dev/null; done
for ((round = 0; round < rounds; round++)); do
    for index in "${!names[@]}"; do
        times[${names[index]}]+="$("$timer" "${programs[index]}") "
    done
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the rounds"
declare -A medians
for name in "${names[@]}"; do
    medians[$name]=$(printf '%s\n' ${times[$name]} | median)
    printf '%-12s median %s ms of %d starts (%s)\n' "$name:" "${medians[$name]}" "$rounds" "${times[$name]% }"
done
for name in "${names[@]}"; do
    [ "$name" = bare-qt ] && continue
    awk -v n="$name" -v a="${medians[$name]}" -v b="${medians[bare-qt]}" -v c="${medians[lxtask]}" \
        'BEGIN { printf "%-12s %.3f x the bare Qt window (goal for infosistema: 1.25 or less), %.3f x lxtask\n", n ":", a / b, a / c }'
done
