#!/usr/bin/env bash
# The program at rest, side by side with the floor of its toolkit in one run.
# Each program runs in a private pid namespace that holds the same number of
# processes (idle ones of bench/tasks/idle_processes fill it up), on a
# private virtual desktop with openbox (scripts/with-desktop), on two cores
# of its own (taskset); the rounds swap the cores between the programs.
#
#   bench/rest/at_rest.sh cpu    [build dir] [seconds] [rounds] [processes] [tab]
#   bench/rest/at_rest.sh stalls [build dir] [seconds] [rounds] [processes] [tab]
#     (build, 60, 3, 300 and tab 2, "Memória")
#
# cpu: the CPU time each program spends in `seconds` (from
#   /proc/<pid>/schedstat, every thread's time on a CPU), scaled to 60 s,
#   after a settling time of 15 s; the median of the rounds and the ratio to
#   the floor.
# stalls: bench/rest/ping_stalls asks each window every 5 ms whether it
#   answers (_NET_WM_PING) for `seconds`, and prints how long the answers
#   waited.
#
# The programs: "infosistema" (the build's program, on the given tab),
# "floor" (bench/rest/floor_window: a Qt window that reads /proc/meminfo and
# /proc/stat every 500 ms and repaints only the labels that changed), and
# "before" when AT_REST_BEFORE names another build of the program, to compare
# two builds in the same run. AT_REST_WITHOUT_FLOOR=1 leaves the floor out
# (at 10 000 processes three namespaces would need more process ids than the
# kernel's usual 32 768). AT_REST_CORES lists one core set per program
# ("9,10 11,12 13,14" unless given).
# Needs root (the namespaces) and what scripts/with-desktop needs; installs
# the packages.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/common.sh"

# ---- inside a namespace, on its desktop: one program, one measurement ----
if [ "${1:-}" = --on-desktop ]; then
    mode="$2" program="$3" tab="$4" seconds="$5" stalls="$6"
    "$program" >/dev/null 2>&1 &
    program_pid=$!
    trap 'kill "$program_pid" 2>/dev/null; wait "$program_pid" 2>/dev/null || true' EXIT
    window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name '.' | head -n 1)
    if [ "$tab" != none ]; then
        width=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { split($2, size, "x"); print size[1] }')
        xdotool mousemove --window "$window" $((width * (2 * tab + 1) / 6)) 10 click 1
    fi
    # Away from the window, so that no hover effect is measured.
    xdotool mousemove 0 0
    sleep 15
    if [ "$mode" = cpu ]; then
        before=$(cut -d' ' -f1 "/proc/$program_pid/schedstat")
        sleep "$seconds"
        after=$(cut -d' ' -f1 "/proc/$program_pid/schedstat")
        awk -v ns="$((after - before))" -v s="$seconds" 'BEGIN { printf "%.4f\n", ns / 1e9 * 60 / s }'
    else
        "$stalls" "$window" "$seconds"
    fi
    exit 0
fi

# ---- inside a private pid namespace: fill it up, then the desktop ----
if [ "${1:-}" = --in-namespace ]; then
    shift
    idle="$1" processes="$2"
    shift 2
    # The desktop adds Xvfb, D-Bus, openbox, the program and a few shells.
    entries=(/proc/[0-9]*)
    missing=$((processes - ${#entries[@]} - 8))
    ready=$(mktemp)
    "$idle" "$((missing > 0 ? missing : 0))" >"$ready" &
    idle_pid=$!
    trap 'kill "$idle_pid" 2>/dev/null; wait "$idle_pid" 2>/dev/null || true; rm -f "$ready"' EXIT
    until grep -q ready "$ready"; do sleep 0.1; done
    "$PROJECT_ROOT/scripts/with-desktop" "$0" --on-desktop "$@"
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
read -r -a cores <<<"${AT_REST_CORES:-9,10 11,12 13,14}"
[ ${#cores[@]} -ge ${#names[@]} ] || { echo "$0: AT_REST_CORES needs ${#names[@]} core sets" >&2; exit 2; }
install_missing_packages "${DESKTOP_PACKAGES[@]}"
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

echo "$mode at rest: $processes processes, ${seconds} s, $rounds rounds, tab $tab; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 0; round < rounds; round++)); do
    runs=()
    for index in "${!names[@]}"; do
        core_set=${cores[$(((index + round) % ${#names[@]}))]}
        taskset -c "$core_set" unshare --pid --fork --mount-proc \
            "$0" --in-namespace "$idle" "$processes" "$mode" "${programs[index]}" "${tabs[index]}" "$seconds" \
            "$stalls" >"$results/$round.${names[index]}" 2>&1 &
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
floor=$(cat "$results"/*.floor 2>/dev/null | median)
for name in "${names[@]}"; do
    value=$(cat "$results"/*."$name" | median)
    awk -v n="$name" -v v="$value" -v f="${floor:-0}" 'BEGIN {
        printf "%-12s median %.3f s of CPU per 60 s", n, v
        if (f > 0) printf ", %.2f x the floor", v / f
        printf "\n"
    }'
done
