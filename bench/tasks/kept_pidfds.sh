#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What keeping a pidfd per listed process costs at scale: the descriptors the
# listing holds and the snapshot's time against
#   ps -e -o pid=,ni=,nlwp=,comm=
# side by side in one run, at 4 000 and 20 000 processes. It runs in a pid
# namespace of its own, so that only its own idle processes count and no
# other job's processes come or go while it measures.
#
#   bench/tasks/kept_pidfds.sh [build dir] [ps rounds] [counts...]
#     (build, 10, and the counts 4000 20000)
#
# The snapshot is timed in process by Google Benchmark (median of five
# repetitions); ps per run, its start-up included. As root the hard limit of
# descriptors is raised for the run, so that the program's start raises the
# soft limit far enough for every process; a user other than root gets a
# user namespace and keeps the limit the system gives.
set -euo pipefail

build_dir="$(cd "${1:-build}" && pwd)"
rounds="${2:-10}"
shift $(($# < 2 ? $# : 2))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(4000 20000)

source "$(dirname "$0")/measures.sh"
find_snapshot_programs "$build_dir"
run_in_own_pid_namespace KEPT_PIDFDS_NAMESPACE "$build_dir" "$rounds" "${counts[@]}"
# From here on the script is the first process of its namespace.
room_for_pidfds "${counts[@]}"

# "snapshot-ms first-ms listed pidfds descriptors", medians of five.
snapshot_figures() {
    "$bench" --benchmark_filter='^Live(First)?Snapshot$' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
runs = {r["name"]: r for r in json.load(sys.stdin)["benchmarks"]}
s, f = runs["LiveSnapshot_median"], runs["LiveFirstSnapshot_median"]
print(s["real_time"], f["real_time"], int(s["processes"]), int(s.get("pidfds", -1)), int(s.get("descriptors", -1)))'
}

echo "soft and hard limits of descriptors before the program raises the soft one: $(ulimit -Sn) $(ulimit -Hn)"
printf '%9s %9s %8s %12s %12s %10s %11s %9s %9s\n' processes listed pidfds descriptors 'snapshot ms' \
    'ps -e ms' 'ratio' 'first ms' 'ratio'
for count in "${counts[@]}"; do
    missing=$((count - $(process_count)))
    if [ "$missing" -gt 0 ]; then
        exec {ready}< <("$idle" "$missing")
        children+=($!)
        read -r _ <&"$ready"
    fi
    read -r snapshot_ms first_ms listed pidfds descriptors < <(snapshot_figures)
    ps_ms=$(time_per_run ps -e -o pid=,ni=,nlwp=,comm=)
    awk -v n="$(process_count)" -v listed="$listed" -v k="$pidfds" -v d="$descriptors" -v s="$snapshot_ms" \
        -v f="$first_ms" -v p="$ps_ms" 'BEGIN {
        printf "%9d %9d %8d %12d %12.3f %10.3f %11.3f %9.3f %9.3f\n", n, listed, k, d, s, p, s / p, f, f / p
    }'
done
echo 'pidfds: what the listing keeps, one per listed process; descriptors: all the benchmark holds'
echo 'ratio: snapshot / ps -e; first: a first snapshot, every process new (pidfd opened, command line read)'
