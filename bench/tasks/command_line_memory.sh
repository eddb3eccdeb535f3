#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much the program's resident memory grows when an unprivileged user
# starts many processes with long command lines: 400 idle processes of 128
# KiB of arguments each unless told, with the "Linha de comando" column
# hidden and with it shown (bench/tasks/command_line_memory), each run in a
# private pid namespace of its own, so that only those processes are new.
#
#   bench/tasks/command_line_memory.sh [build dir] [processes] [KiB each] [runs]   (build, 400, 128, 3)
#
# Prints, per run, the Rss and Pss before and after (MB) and the growth of
# the Rss. Goal: a growth of at most 10 MB, with the column hidden and shown.
# Needs root (the namespaces).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build_dir="$(cd "${1:-$here/../../build}" && pwd)"
processes="${2:-400}"
kib="${3:-128}"
runs="${4:-3}"
bench="$build_dir/bench/tasks/command_line_memory"
idle="$build_dir/bench/tasks/idle_processes"
[ -x "$bench" ] && [ -x "$idle" ] || { echo "build command_line_memory and idle_processes first" >&2; exit 1; }

printf '%-8s %4s %7s %9s %9s %9s %9s %8s\n' column run listed 'Rss MB' 'then' 'Pss MB' 'then' growth
for column in hidden shown; do
    for ((run = 1; run <= runs; run++)); do
        unshare --pid --fork --mount-proc "$bench" "$idle" "$processes" "$kib" "$column" 2>/dev/null |
            awk -v column="$column" -v run="$run" '{
                printf "%-8s %4d %7d %9.1f %9.1f %9.1f %9.1f %8.1f\n", column, run, $1, $2, $3, $4, $5, $3 - $2
            }'
    done
done
