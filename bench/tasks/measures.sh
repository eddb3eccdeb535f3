# SPDX-License-Identifier: GPL-3.0-or-later
# What the snapshot scripts share, sourced by them: the programs they run,
# the children they start, ended by their ids when the script exits, the
# processes /proc shows, a command's time per run, the pid namespace they run
# in and the descriptors the listing's pidfds need.

# find_snapshot_programs <build dir>: sets bench and idle to that build's
# benchmark program and idle processes; stops the script when either is missing.
find_snapshot_programs() {
    bench="$1/bench/tasks/tasks_bench"
    idle="$1/bench/tasks/idle_processes"
    local program
    for program in "$bench" "$idle"; do
        [ -x "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 1; }
    done
}

children=()
end_children() {
    # Only the children this script started, by their ids.
    [ ${#children[@]} -gt 0 ] || return 0
    kill "${children[@]}" 2>/dev/null || true
    wait "${children[@]}" 2>/dev/null || true
    children=()
}
trap end_children EXIT

process_count() {
    local entries=(/proc/[0-9]*)
    echo "${#entries[@]}"
}

# Milliseconds per run of a command, over $rounds runs.
time_per_run() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < rounds; i++)); do "$@" > /dev/null; done
    end=$(date +%s%N)
    awk -v ns="$((end - start))" -v n="$rounds" 'BEGIN { printf "%.3f", ns / n / 1000000 }'
}

# run_in_own_pid_namespace <mark> [argument...]: runs this script again with
# those arguments as the first process of a pid namespace of its own (as
# root, or in a user namespace), so that only its own processes count and no
# other job's come or go; the variable named <mark> tells the second run.
run_in_own_pid_namespace() {
    local mark="$1"
    shift
    [ "${!mark:-}" = 1 ] && return 0
    local user_namespace=()
    [ "$(id -u)" -eq 0 ] || user_namespace=(--user --map-root-user)
    exec unshare "${user_namespace[@]}" --pid --fork --mount-proc env "$mark=1" "$0" "$@"
}

# room_for_pidfds <count...>: the listing keeps a pidfd per process; raises
# the hard limit of descriptors for the largest count where it may, so that
# the program's start raises the soft limit far enough.
room_for_pidfds() {
    local largest=0 count
    for count in "$@"; do [ "$count" -gt "$largest" ] && largest=$count; done
    local wanted=$((largest + 4096))
    if [ "$(ulimit -Hn)" != unlimited ] && [ "$(ulimit -Hn)" -lt "$wanted" ]; then
        ulimit -Hn "$wanted" 2>/dev/null || true
    fi
}
