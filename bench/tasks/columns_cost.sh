#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The "Processos" tab with no optional column against the tab with all four
# ("CPU", "Memória", "Usuário", "Linha de comando") and with each one alone,
# side by side in one run of bench/tasks/columns_bench, at several process
# counts. Each count runs in a private pid namespace that idle processes
# (bench/tasks/idle_processes, with a command line of about 200 characters,
# as a desktop's programs have) fill to exactly that many processes, so the
# machine's other processes do not count.
#
#   bench/tasks/columns_cost.sh [build dir] [counts...]   (build, 300 4000)
#
# Prints, per count, the CPU time of a rebuild and its repaint (the median of
# COLUMNS_COST_REPETITIONS repetitions, 9 unless set, every thread of the
# program), the time the rebuild holds the user-interface thread when it
# takes the snapshot there ("rebuild"), and the longest the user-interface
# thread is held when the snapshot is taken on the worker thread, as the
# ten-second rebuild does ("background", the median of five such rebuilds),
# for each set of columns, and the ratio of each CPU time to the one without
# columns (goal: 1.3 or less with all four); then the time of the bare
# snapshot of /proc (bench/tasks/tasks_bench's LiveSnapshot), which the
# rebuild includes.
# Needs root (the namespaces).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/fill_pid_namespace.sh"

if [ "${1:-}" = --in-namespace ]; then
    build_dir="$2" processes="$3"
    # The program measured.
    fill_pid_namespace "$build_dir" "$processes" 1
    "$build_dir/bench/tasks/columns_bench" --benchmark_repetitions="${COLUMNS_COST_REPETITIONS:-9}" \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null
    "$build_dir/bench/tasks/tasks_bench" --benchmark_filter='^LiveSnapshot$' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null
    exit 0
fi

build_dir="$(cd "${1:-$here/../../build}" && pwd)"
shift $(($# > 0 ? 1 : 0))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(300 4000)
[ -x "$build_dir/bench/tasks/columns_bench" ] || { echo "build the benchmarks first" >&2; exit 1; }

printf '%9s %9s %-28s %10s %7s %12s %15s\n' processes listed columns 'CPU ms' ratio 'rebuild ms' 'background ms'
for count in "${counts[@]}"; do
    unshare --pid --fork --mount-proc "$0" --in-namespace "$build_dir" "$count" |
        awk -F, -v count="$count" '
            BEGIN {
                names[0] = "none"; names[1] = "CPU"; names[2] = "Memória"; names[4] = "Usuário"
                names[8] = "Linha de comando"; names[15] = "all four"
            }
            # Each program prints a header of its own; columns are found by name.
            $1 == "name" { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[$i] = i }; next }
            $1 == "\"LiveSnapshot_median\"" { snapshot = $column["real_time"]; next }
            $1 ~ /_median"$/ {
                split($1, parts, /[:\/]/)
                mask = parts[3] + 0
                cpu[mask] = $column["cpu_time"]; listed[mask] = $column["processes"]
                rebuild[mask] = $column["rebuild_ms"]
                # Builds from before this figure have none.
                background[mask] = "background_ui_ms" in column ? sprintf("%.3f", $column["background_ui_ms"]) : "-"
            }
            END {
                split("0 1 2 4 8 15", order, " ")
                for (i = 1; i <= 6; i++) {
                    m = order[i]
                    printf "%9d %9d %-28s %10.3f %7.2f %12.3f %15s\n", count, listed[m], names[m], cpu[m], cpu[m] / cpu[0],
                        rebuild[m], background[m]
                }
                printf "%9d %9s %-28s %10s %7s %12.3f\n", count, "", "(the snapshot alone)", "", "", snapshot
            }'
done
