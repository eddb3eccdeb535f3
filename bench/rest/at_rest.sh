#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program at rest, side by side with the floor of its toolkit in one run.
# Each program runs in a private pid namespace that holds the same number of
# processes (idle ones of bench/tasks/idle_processes fill it up), on a
# private virtual desktop with openbox (scripts/with-desktop), the program
# and its X server each on cores of their own (taskset); the rounds swap the
# cores between the programs.
#
#   bench/rest/at_rest.sh cpu    [build dir] [seconds] [rounds] [processes] [tab]
#   bench/rest/at_rest.sh stalls [build dir] [seconds] [rounds] [processes] [tab]
#     (build, 60, 3, 300 and tab 2, "Memória")
#
# cpu: the CPU time each program spends in `seconds`, scaled to 60 s, after
#   a settling time of 15 s, and beside it its X server's: the median of the
#   rounds and the ratios to the floor. The time is every thread's, those
#   that ended meanwhile included: each program and each X server runs in a
#   cgroup of its own (cgroup2's cpu.stat, else cgroup1's cpuacct), or, where
#   no cgroup can be made, the process's own totals in /proc/<pid>/stat
#   (utime, stime, cutime and cstime; ticks of 10 ms).
# stalls: bench/rest/ping_stalls asks each window every 5 ms whether it
#   answers (_NET_WM_PING) for `seconds`, and prints how long the answers
#   waited.
#
# The programs: "infosistema" (the build's program, on the given tab),
# "floor" (bench/rest/floor_window: a Qt window that reads /proc/meminfo and
# /proc/stat every 500 ms and repaints only the labels that changed), and
# "before" when AT_REST_BEFORE names another build of the program, to compare
# two builds in the same run. AT_REST_PEERS lists other monitors with a
# window of their own to run beside them, each by its Debian package's and
# command's name ("lxtask gnome-system-monitor"; installed when missing),
# shown as they open. AT_REST_WITHOUT_FLOOR=1 leaves the floor out
# (at 10 000 processes three namespaces would need more process ids than the
# kernel's usual 32 768).
# AT_REST_CORES lists one entry per program, "program cores/X server cores"
# in taskset's form ("9/10 11/12 13/14" unless given); an entry without "/"
# runs both on the same cores. AT_REST_DISPLAYS lists the X displays to use,
# one per program (free ones unless given).
# Needs root (the namespaces, the cgroups) and what scripts/with-desktop
# needs; installs the packages.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"

# Where this script can make cgroups that count CPU time: a cgroup2
# hierarchy (its cpu.stat is always there), else cgroup1's cpuacct; nothing
# when neither is mounted writable.
cpu_cgroup_base() {
    local base probe
    for base in /sys/fs/cgroup /sys/fs/cgroup/unified /sys/fs/cgroup/cpuacct; do
        [ -f "$base/cgroup.procs" ] || continue
        [ -f "$base/cpu.stat" ] || [ -f "$base/cpuacct.usage" ] || [ "$(stat -fc %T "$base")" = cgroup2fs ] || continue
        probe=$(mktemp -d "$base/infosistema-rest-probe-XXXXXX" 2>/dev/null) || continue
        rmdir "$probe"
        echo "$base"
        return
    done
}
# cgroup_of <base> <pid>: the process's group in that hierarchy, as a path
# under it.
cgroup_of() {
    local controllers
    if [ -f "$1/cpuacct.usage" ]; then controllers='(^|,)cpuacct(,|$)'; else controllers='^$'; fi
    awk -F: -v want="$controllers" '$2 ~ want { print $3; exit }' "/proc/$2/cgroup"
}
# cpu_nanoseconds <group or ""> <pid>: every thread's CPU time so far.
cpu_nanoseconds() {
    if [ -f "$1/cpu.stat" ]; then
        awk '$1 == "usage_usec" { printf "%d\n", $2 * 1000 }' "$1/cpu.stat"
    elif [ -f "$1/cpuacct.usage" ]; then
        cat "$1/cpuacct.usage"
    else
        # utime, stime, cutime and cstime: after the name, which may hold
        # spaces, fields 12 to 15.
        sed 's/.*) //' "/proc/$2/stat" | awk -v hz="$(getconf CLK_TCK)" '{ printf "%d\n", ($12 + $13 + $14 + $15) * 1e9 / hz }'
    fi
}

# ---- inside a namespace, on its desktop: one program, one measurement ----
if [ "${1:-}" = --on-desktop ]; then
    mode="$2" program="$3" tab="$4" seconds="$5" stalls="$6" program_cores="$7"
    groups=() program_pid=
    end_program() {
        if [ -n "$program_pid" ]; then
            kill "$program_pid" 2>/dev/null
            wait "$program_pid" 2>/dev/null || true
        fi
        # The X server outlives this script: it goes back to its own group.
        [ -z "${xserver_home:-}" ] || echo "$INFOSISTEMA_XSERVER_PID" >"$xserver_home/cgroup.procs" 2>/dev/null || true
        [ ${#groups[@]} -eq 0 ] || rmdir "${groups[@]}" 2>/dev/null || true
    }
    trap end_program EXIT
    base=$(cpu_cgroup_base)
    program_group= xserver_group=
    if [ -n "$base" ]; then
        # Named at random: the runs side by side each have a pid namespace
        # of their own, and so the same process ids.
        program_group=$(mktemp -d "$base/infosistema-rest-program-XXXXXX")
        groups=("$program_group")
        xserver_group=$(mktemp -d "$base/infosistema-rest-xserver-XXXXXX")
        groups+=("$xserver_group")
        xserver_home="$base$(cgroup_of "$base" "$INFOSISTEMA_XSERVER_PID")"
        echo "$INFOSISTEMA_XSERVER_PID" >"$xserver_group/cgroup.procs"
    fi
    # The program is in its group from its first instruction.
    taskset -c "$program_cores" sh -c '[ -z "$1" ] || echo $$ >"$1/cgroup.procs"; exec "$2"' \
        join "$program_group" "$program" >/dev/null 2>&1 &
    program_pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name '.' | head -n 1)
    if [ "$tab" != none ]; then
        width=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { split($2, size, "x"); print size[1] }')
        xdotool mousemove --window "$window" $((width * (2 * tab + 1) / 6)) 10 click 1
    fi
    # Away from the window, so that no hover effect is measured.
    xdotool mousemove 0 0
    sleep 15
    if [ "$mode" = cpu ]; then
        program_before=$(cpu_nanoseconds "$program_group" "$program_pid")
        xserver_before=$(cpu_nanoseconds "$xserver_group" "$INFOSISTEMA_XSERVER_PID")
        sleep "$seconds"
        program_after=$(cpu_nanoseconds "$program_group" "$program_pid")
        xserver_after=$(cpu_nanoseconds "$xserver_group" "$INFOSISTEMA_XSERVER_PID")
        awk -v p="$((program_after - program_before))" -v x="$((xserver_after - xserver_before))" -v s="$seconds" \
            -v how="${base:-/proc/<pid>/stat}" \
            'BEGIN { printf "%.4f %.4f (program, X server; %s)\n", p / 1e9 * 60 / s, x / 1e9 * 60 / s, how }'
    else
        "$stalls" "$window" "$seconds"
    fi
    exit 0
fi

# ---- inside a private pid namespace: fill it up, then the desktop ----
if [ "${1:-}" = --in-namespace ]; then
    shift
    idle="$1" processes="$2" xserver_cores="$3" display="$4"
    shift 4
    # The desktop adds Xvfb, D-Bus, openbox, the program and a few shells.
    entries=(/proc/[0-9]*)
    missing=$((processes - ${#entries[@]} - 8))
    ready=$(mktemp)
    "$idle" "$((missing > 0 ? missing : 0))" >"$ready" &
    idle_pid=$!
    trap 'kill "$idle_pid" 2>/dev/null; wait "$idle_pid" 2>/dev/null || true; rm -f "$ready"' EXIT
    until grep -q ready "$ready"; do sleep 0.1; done
    desktop=(--x-cores "$xserver_cores")
    [ "$display" = any ] || desktop+=(--display "$display")
    "$PROJECT_ROOT/scripts/with-desktop" "${desktop[@]}" -- "$0" --on-desktop "$@"
    exit 0
fi

# ---- the comparison ----
mode="${1:?usage: $0 cpu|stalls [build dir] [seconds] [rounds] [processes] [tab]}"
build_dir="$(cd "${2:-$PROJECT_ROOT/build}" && pwd)"
seconds="${3:-60}"
rounds="${4:-3}"
processes="${5:-300}"
tab="${6:-2}"
case "$mode" in cpu | stalls) ;; *) echo "$0: cpu or stalls, not $mode" >&2; exit 2 ;; esac
idle="$build_dir/bench/tasks/idle_processes"
stalls="$build_dir/bench/rest/ping_stalls"
names=(infosistema)
programs=("$build_dir/infosistema")
tabs=("$tab")
if [ "${AT_REST_WITHOUT_FLOOR:-0}" != 1 ]; then
    names+=(floor)
    programs+=("$build_dir/bench/rest/floor_window")
    tabs+=(none)
fi
if [ -n "${AT_REST_BEFORE:-}" ]; then
    names+=(before)
    programs+=("$(realpath "$AT_REST_BEFORE")")
    tabs+=("$tab")
fi
for built in "$idle" "$stalls" "${programs[@]}"; do
    [ -x "$built" ] || { echo "no $built: build the program and the benchmarks first" >&2; exit 1; }
done
read -r -a peers <<<"${AT_REST_PEERS:-}"
install_missing_packages "${DESKTOP_PACKAGES[@]}" "${peers[@]}"
for peer in "${peers[@]}"; do
    names+=("$peer")
    programs+=("$(command -v "$peer")")
    tabs+=(none)
done
read -r -a cores <<<"${AT_REST_CORES:-9/10 11/12 13/14}"
[ ${#cores[@]} -ge ${#names[@]} ] || { echo "$0: AT_REST_CORES needs ${#names[@]} entries" >&2; exit 2; }
displays=()
[ -z "${AT_REST_DISPLAYS:-}" ] || read -r -a displays <<<"$AT_REST_DISPLAYS"
[ ${#displays[@]} -eq 0 ] || [ ${#displays[@]} -ge ${#names[@]} ] ||
    { echo "$0: AT_REST_DISPLAYS needs ${#names[@]} displays" >&2; exit 2; }
export QT_QPA_PLATFORM=xcb

results=$(mktemp -d)
runs=()
end_runs() {
    # Only the runs this script started, by their ids.
    [ ${#runs[@]} -gt 0 ] && kill "${runs[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$results"
}
trap end_runs EXIT

echo "$mode at rest: $processes processes, ${seconds} s, $rounds rounds, tab $tab, cores ${cores[*]}"
for ((round = 0; round < rounds; round++)); do
    echo "round $round: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    runs=()
    for index in "${!names[@]}"; do
        entry=${cores[$(((index + round) % ${#names[@]}))]}
        program_cores=${entry%%/*} xserver_cores=${entry#*/}
        taskset -c "$program_cores,$xserver_cores" unshare --pid --fork --mount-proc \
            "$0" --in-namespace "$idle" "$processes" "$xserver_cores" "${displays[index]:-any}" \
            "$mode" "${programs[index]}" "${tabs[index]}" "$seconds" "$stalls" "$program_cores" \
            >"$results/$round.${names[index]}" 2>&1 &
        runs+=($!)
    done
    wait "${runs[@]}" || true
    runs=()
    for name in "${names[@]}"; do
        printf 'round %d %-12s %s\n' "$round" "$name" "$(tail -n 1 "$results/$round.$name")"
    done
done

[ "$mode" = cpu ] || exit 0
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }
# The program's own time, then its X server's and the two together.
column_median() { cat "$results"/*."$1" 2>/dev/null | awk -v c="$2" '$1 ~ /^[0-9.]+$/ { print $c }' | median; }
floor=$(column_median floor 1)
floor_xserver=$(column_median floor 2)
for name in "${names[@]}"; do
    awk -v n="$name" -v v="$(column_median "$name" 1)" -v x="$(column_median "$name" 2)" \
        -v f="${floor:-0}" -v fx="${floor_xserver:-0}" 'BEGIN {
        printf "%-12s median %.3f s of CPU per 60 s, its X server %.3f s", n, v, x
        if (f > 0) printf "; %.2f x the floor, %.2f x with the X servers", v / f, (v + x) / (f + fx)
        printf "\n"
    }'
done
