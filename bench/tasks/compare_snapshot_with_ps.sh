#!/usr/bin/env bash
# Times the task list's live snapshot of /proc against
#   ps -e -o pid=,ni=,nlwp=,comm=
# which reads the same facts of the same processes, side by side in one run,
# at several process counts: the script starts idle children of its own
# (sleep) until the system has that many processes, and ends them by id.
#
#   bench/tasks/compare_snapshot_with_ps.sh [build dir] [ps rounds] [counts...]
#     (build, 20, and the counts 200 2000 4000)
#
# The snapshot is timed in process by Google Benchmark (median of five
# repetitions); ps is timed per run, its start-up included, since that is
# what asking ps costs. A count below what the system already runs is
# measured at the system's own count.
set -euo pipefail

build_dir="${1:-build}"
rounds="${2:-20}"
shift $(($# < 2 ? $# : 2))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(200 2000 4000)
bench="$build_dir/bench/tasks/tasks_bench"
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first" >&2; exit 1; }

source "$(dirname "$0")/measures.sh"

# The median times in ms of the snapshot of a rebuild and of a first
# snapshot, and the processes listed, as "ms first-ms listed".
snapshot_medians() {
    "$bench" --benchmark_filter='^Live(First)?Snapshot$' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 == "\"LiveSnapshot_median\"" { ms = $3; listed = $NF }
                 $1 == "\"LiveFirstSnapshot_median\"" { first = $3 }
                 END { print ms, first, listed }'
}

printf 'ps -p (one process): %.3f ms per run\n' "$(time_per_run ps -p $$ -o pid=,ni=,nlwp=,comm=)"
printf '%9s %9s %12s %10s %12s %9s %10s %10s\n' processes listed 'snapshot ms' 'µs/process' 'ps -e ms' 'ratio' \
    'first ms' 'ratio'
for count in "${counts[@]}"; do
    missing=$((count - $(process_count)))
    for ((i = 0; i < missing; i++)); do
        sleep 900 &
        children+=($!)
    done
    read -r snapshot_ms first_ms listed < <(snapshot_medians)
    ps_ms=$(time_per_run ps -e -o pid=,ni=,nlwp=,comm=)
    awk -v n="$(process_count)" -v listed="$listed" -v s="$snapshot_ms" -v f="$first_ms" -v p="$ps_ms" 'BEGIN {
        printf "%9d %9d %12.3f %10.2f %12.3f %9.3f %10.3f %10.3f\n", n, listed, s, 1000 * s / listed, p, s / p, f, f / p
    }'
done
echo 'ratio: snapshot / ps -e (goals: 0.5 or less; 0.15 or less at 4000 processes)'
echo 'first: a first snapshot, every process new (pidfd opened and command line read too)'
