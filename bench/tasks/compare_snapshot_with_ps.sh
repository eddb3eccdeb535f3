#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the task list's live snapshot of /proc against its floor and against
#   ps -e -o pid=,ni=,nlwp=,comm=
# which reads the same facts of the same processes, side by side in one run,
# at several process counts. The floor is a bare walk: every /proc/<id>/stat
# opened, read and closed, nothing parsed or kept (tasks_bench's
# BareStatWalk); ps -e walks the same files and more.
#
#   bench/tasks/compare_snapshot_with_ps.sh [build dir] [ps rounds] [counts...]
#     (build, 20, and the counts 200 2000 4000 10000)
#
# It runs in a pid namespace of its own (unshare, as root or in a user
# namespace), so that only its own idle processes (bench/tasks/idle_processes)
# count and no other job's processes come or go while it measures. The
# snapshot and the bare walk are timed in process by Google Benchmark
# (median of five repetitions); ps per run, its start-up included, since that
# is what asking ps costs.
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
rounds="${2:-20}"
shift $(($# < 2 ? $# : 2))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(200 2000 4000 10000)

source "$(dirname "$0")/measures.sh"
find_snapshot_programs "$build_dir"
run_in_own_pid_namespace SNAPSHOT_NAMESPACE "$build_dir" "$rounds" "${counts[@]}"
# From here on the script is the first process of its namespace.
room_for_pidfds "${counts[@]}"

# "snapshot-ms first-ms bare-ms listed", medians of five repetitions.
snapshot_figures() {
    "$bench" --benchmark_filter='^(Live(First)?Snapshot|BareStatWalk)$' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
runs = {r["name"]: r for r in json.load(sys.stdin)["benchmarks"]}
s, f, b = runs["LiveSnapshot_median"], runs["LiveFirstSnapshot_median"], runs["BareStatWalk_median"]
print(s["real_time"], f["real_time"], b["real_time"], int(s["processes"]))'
}

printf 'ps -p (one process): %.3f ms per run\n' "$(time_per_run ps -p $$ -o pid=,ni=,nlwp=,comm=)"
printf '%9s %9s %12s %10s %9s %10s %10s %9s %10s %9s\n' processes listed 'snapshot ms' 'µs/process' 'bare ms' \
    '/ bare' 'ps -e ms' '/ ps -e' 'first ms' '/ ps -e'
for count in "${counts[@]}"; do
    missing=$((count - $(process_count)))
    if [ "$missing" -gt 0 ]; then
        exec {ready}< <("$idle" "$missing")
        children+=($!) # its idle processes end with it
        read -r _ <&"$ready"
    fi
    read -r snapshot_ms first_ms bare_ms listed < <(snapshot_figures)
    ps_ms=$(time_per_run ps -e -o pid=,ni=,nlwp=,comm=)
    awk -v n="$(process_count)" -v listed="$listed" -v s="$snapshot_ms" -v f="$first_ms" -v b="$bare_ms" \
        -v p="$ps_ms" 'BEGIN {
        printf "%9d %9d %12.3f %10.2f %9.3f %10.3f %10.3f %9.3f %10.3f %9.3f\n", n, listed, s, 1000 * s / listed, b,
            s / b, p, s / p, f, f / p
    }'
done
echo 'bare: every /proc/<id>/stat opened, read and closed, the floor of any snapshot of them'
echo '/ ps -e: ps walks every /proc/<id> too, so above a few hundred processes it costs more than its start-up'
echo 'first: a first snapshot, every process new (pidfd opened, command line read)'
