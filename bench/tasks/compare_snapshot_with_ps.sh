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
#     (build, 20, and the counts 300 2000 10000 20000)
#
# SNAPSHOT_BEFORE=<build dir>: an earlier build's snapshot is timed too, in
# the same run, against the same processes: SNAPSHOT_ROUNDS rounds at each
# count (3 unless told; 1 without an earlier build), the two builds taking
# turns to go first. Each row is one build's round; the summary gives, for
# each count and build, the median over its rounds.
#
# It runs in a pid namespace of its own (unshare, as root or in a user
# namespace), so that only its own idle processes (bench/tasks/idle_processes)
# count and no other job's processes come or go while it measures. The
# snapshot and the bare walk are timed in process by Google Benchmark
# (median of five repetitions, the two interleaved at random, so that a
# change in the machine's load weighs on both alike); ps per run, its
# start-up included, since that is what asking ps costs.
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
rounds="${2:-20}"
shift $(($# < 2 ? $# : 2))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(300 2000 10000 20000)
before_dir=""
[ -z "${SNAPSHOT_BEFORE:-}" ] || before_dir="$(cd "$SNAPSHOT_BEFORE" && pwd)"
snapshot_rounds="${SNAPSHOT_ROUNDS:-$([ -n "$before_dir" ] && echo 3 || echo 1)}"

source "$(dirname "$0")/measures.sh"
if [ -n "$before_dir" ]; then
    find_snapshot_programs "$before_dir"
    before_bench="$bench"
fi
find_snapshot_programs "$build_dir"
run_in_own_pid_namespace SNAPSHOT_NAMESPACE "$build_dir" "$rounds" "${counts[@]}"
# From here on the script is the first process of its namespace.
room_for_pidfds "${counts[@]}"

# snapshot_figures <benchmark program>: "snapshot-ms first-ms bare-ms
# listed", medians of five repetitions.
snapshot_figures() {
    "$1" --benchmark_filter='^(Live(First)?Snapshot|BareStatWalk)$' --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
runs = {r["name"]: r for r in json.load(sys.stdin)["benchmarks"]}
s, f, b = runs["LiveSnapshot_median"], runs["LiveFirstSnapshot_median"], runs["BareStatWalk_median"]
print(s["real_time"], f["real_time"], b["real_time"], int(s["processes"]))'
}

# The builds of one round, "name program" each, the earlier one first in
# every other round.
builds_of_round() {
    local round="$1"
    if [ -z "$before_dir" ]; then
        echo "this $bench"
    elif [ $((round % 2)) -eq 0 ]; then
        printf 'before %s\nthis %s\n' "$before_bench" "$bench"
    else
        printf 'this %s\nbefore %s\n' "$bench" "$before_bench"
    fi
}

summary=$(mktemp)
trap 'end_children; rm -f "$summary"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "$before_dir" ] || echo "before: $before_dir; this: $build_dir"
printf 'ps -p (one process): %.3f ms per run\n' "$(time_per_run ps -p $$ -o pid=,ni=,nlwp=,comm=)"
printf '%6s %9s %9s %12s %10s %9s %10s %10s %9s %10s %9s\n' build processes listed 'snapshot ms' 'µs/process' \
    'bare ms' '/ bare' 'ps -e ms' '/ ps -e' 'first ms' '/ ps -e'
for count in "${counts[@]}"; do
    missing=$((count - $(process_count)))
    if [ "$missing" -gt 0 ]; then
        exec {ready}< <("$idle" "$missing")
        children+=($!) # its idle processes end with it
        read -r _ <&"$ready"
    fi
    ps_ms=$(time_per_run ps -e -o pid=,ni=,nlwp=,comm=)
    for ((round = 0; round < snapshot_rounds; round++)); do
        while read -r name program; do
            read -r snapshot_ms first_ms bare_ms listed < <(snapshot_figures "$program")
            echo "$count $name $snapshot_ms $bare_ms" >>"$summary"
            awk -v name="$name" -v n="$(process_count)" -v listed="$listed" -v s="$snapshot_ms" -v f="$first_ms" \
                -v b="$bare_ms" -v p="$ps_ms" 'BEGIN {
                printf "%6s %9d %9d %12.3f %10.2f %9.3f %10.3f %10.3f %9.3f %10.3f %9.3f\n", name, n, listed, s,
                    1000 * s / listed, b, s / b, p, s / p, f, f / p
            }'
        done < <(builds_of_round "$round")
    done
done
echo 'bare: every /proc/<id>/stat opened, read and closed, the floor of any snapshot of them'
echo '/ ps -e: ps walks every /proc/<id> too, so above a few hundred processes it costs more than its start-up'
echo 'first: a first snapshot, every process new (pidfd opened, command line read)'
echo "medians over $snapshot_rounds round(s): count, build, snapshot ms, bare ms, and their ratio per round's median"
python3 - "$summary" <<'EOF'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    count, name, snapshot, bare = line.split()
    rows.setdefault((int(count), name), []).append((float(snapshot), float(bare)))
for (count, name), runs in sorted(rows.items()):
    ratios = [s / b for s, b in runs]
    print(f"{count:6d} {name:>6s} {statistics.median(s for s, _ in runs):10.3f} "
          f"{statistics.median(b for _, b in runs):10.3f} {statistics.median(ratios):6.3f} "
          f"(rounds {min(ratios):.3f} to {max(ratios):.3f})")
EOF
