#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What each listed process adds to the program's memory on "Processos", with
# the optional columns hidden and with all four shown: bench/tasks/row_memory
# (a fresh program for each measure) in a private pid namespace that idle
# processes (bench/tasks/idle_processes, with a command line of about 200
# characters, as a desktop's programs have) fill to exactly each count, so
# the machine's other processes do not count.
#
#   bench/tasks/row_memory.sh [build dir] [counts...]   (build, 300 10000 20000)
#
# ROW_MEMORY_ROUNDS programs are measured for each count and set of columns
# (3 unless set), interleaved with those of the build in ROW_MEMORY_BEFORE
# when given, whose bench/tasks/row_memory then runs in the same namespaces.
# Prints, per program, columns and count, the medians of the rounds: the
# rows listed, Rss and anonymous memory (the heap and stacks, from
# /proc/<pid>/smaps_rollup) on "Processos", anonymous memory on "Memória" a
# moment after it is shown, and, against the first count, what each listed
# process more adds to the Rss and to the anonymous memory, in KiB (goal: 1
# with the columns hidden, 2 with all four). Needs root (the namespaces).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/fill_pid_namespace.sh"

if [ "${1:-}" = --in-namespace ]; then
    processes="$2" rounds="$3"
    shift 3
    # The program measured.
    fill_pid_namespace "$1" "$processes" 1
    for ((round = 1; round <= rounds; round++)); do
        for columns in hidden shown; do
            for build_dir in "$@"; do
                echo "$build_dir $columns $("$build_dir/bench/tasks/row_memory" "$columns" 2>/dev/null)"
            done
        done
    done
    exit 0
fi

build_dir="$(cd "${1:-$here/../../build}" && pwd)"
shift $(($# > 0 ? 1 : 0))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(300 10000 20000)
builds=("$build_dir")
[ -z "${ROW_MEMORY_BEFORE:-}" ] || builds+=("$(cd "$ROW_MEMORY_BEFORE" && pwd)")
for build in "${builds[@]}"; do
    [ -x "$build/bench/tasks/row_memory" ] && [ -x "$build/bench/tasks/idle_processes" ] ||
        { echo "build row_memory and idle_processes in $build first" >&2; exit 1; }
done

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for count in "${counts[@]}"; do
    unshare --pid --fork --mount-proc "$0" --in-namespace "$count" "${ROW_MEMORY_ROUNDS:-3}" "${builds[@]}" |
        sed "s/^/$count /"
done | awk -v after="$build_dir" '
    function median(list,    n, values, i, j, swap) {
        n = split(list, values, " ")
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
                swap = values[j]; values[j] = values[j - 1]; values[j - 1] = swap
            }
        return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    NF == 10 {
        key = $2 SUBSEP $3 SUBSEP $1
        listed[key] = listed[key] " " $4; rss[key] = rss[key] " " $5
        anonymous[key] = anonymous[key] " " $7; onMemory[key] = onMemory[key] " " $10
        if (!($1 in seenCount)) { seenCount[$1] = 1; countOrder[++counts] = $1 }
        if (!($2 in seenBuild)) { seenBuild[$2] = 1; buildOrder[++builds] = $2 }
    }
    END {
        printf "%-7s %-7s %9s %7s %8s %8s %11s %12s %13s\n", "build", "columns", "processes", "listed", "Rss MB",
            "anon MB", "on Memória", "Rss KiB/row", "anon KiB/row"
        split("hidden shown", columnSets, " ")
        for (b = 1; b <= builds; b++)
            for (c = 1; c <= 2; c++)
                for (n = 1; n <= counts; n++) {
                    key = buildOrder[b] SUBSEP columnSets[c] SUBSEP countOrder[n]
                    first = buildOrder[b] SUBSEP columnSets[c] SUBSEP countOrder[1]
                    if (!(key in listed))
                        continue
                    rows = median(listed[key]); firstRows = median(listed[first])
                    line = sprintf("%-7s %-7s %9d %7d %8.1f %8.1f %11.1f", buildOrder[b] == after ? "after" : "before",
                        columnSets[c], countOrder[n], rows, median(rss[key]) / 1024, median(anonymous[key]) / 1024,
                        median(onMemory[key]) / 1024)
                    if (rows > firstRows)
                        line = line sprintf(" %12.2f %13.2f", (median(rss[key]) - median(rss[first])) / (rows - firstRows),
                            (median(anonymous[key]) - median(anonymous[first])) / (rows - firstRows))
                    print line
                }
    }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
