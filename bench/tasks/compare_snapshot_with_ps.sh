#!/usr/bin/env bash
# Times the task list's live snapshot of /proc against
#   ps -e -o pid=,ni=,nlwp=,comm=
# which reads the same facts of the same processes, side by side in one run.
#
#   bench/tasks/compare_snapshot_with_ps.sh [build dir] [ps rounds]
#
# The snapshot is timed in process by Google Benchmark; ps is timed per run,
# its start-up included, since that is what asking ps costs. ps on a single
# process is shown as well, to tell its start-up from its work.
set -euo pipefail

build_dir="${1:-build}"
rounds="${2:-200}"
bench="$build_dir/bench/tasks/tasks_bench"
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first" >&2; exit 1; }

# Milliseconds per run of a command, over $rounds runs.
time_per_run() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < rounds; i++)); do "$@" > /dev/null; done
    end=$(date +%s%N)
    awk -v ns="$((end - start))" -v n="$rounds" 'BEGIN { printf "%.3f", ns / n / 1000000 }'
}

snapshot_csv=$("$bench" --benchmark_filter='^LiveSnapshot$' --benchmark_format=csv 2>/dev/null | grep '^"LiveSnapshot"')
snapshot_ms=$(echo "$snapshot_csv" | cut -d, -f3)
listed=$(echo "$snapshot_csv" | awk -F, '{print $NF}')
ps_ms=$(time_per_run ps -e -o pid=,ni=,nlwp=,comm=)
ps_one_ms=$(time_per_run ps -p $$ -o pid=,ni=,nlwp=,comm=)
ps_listed=$(ps -e -o pid= | wc -l)
snapshot_again_ms=$("$bench" --benchmark_filter='^LiveSnapshot$' --benchmark_format=csv 2>/dev/null | grep '^"LiveSnapshot"' | cut -d, -f3)

printf 'processes: %s in the snapshot, %s in ps\n' "$listed" "$ps_listed"
printf 'snapshot of /proc:        %8.3f ms (%.3f ms after ps)\n' "$snapshot_ms" "$snapshot_again_ms"
printf 'ps -e (all processes):    %8.3f ms\n' "$ps_ms"
printf 'ps -p (one process):      %8.3f ms\n' "$ps_one_ms"
ratio=$(awk -v a="$snapshot_ms" -v b="$ps_ms" 'BEGIN { printf "%.3f", a / b }')
printf 'snapshot / ps -e:         %8.3f (goal: 0.5 or less)\n' "$ratio"
