# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that run in a private pid namespace of a given
# size; do not run it.
#
# fill_pid_namespace <build dir> <processes> <others>: starts idle processes
# (bench/tasks/idle_processes, each with a command line of about 200
# characters, as a desktop's programs have) until the namespace holds that
# many processes once the others still to start (the benchmark's own) run
# too, waits until they all run, and ends them when the shell exits.
fill_pid_namespace() {
    local entries=(/proc/[0-9]*)
    # This shell and the idle processes' parent, besides the others.
    local missing=$(($2 - ${#entries[@]} - $3 - 2))
    fill_ready=$(mktemp)
    local padding
    padding=$(printf 'worker-option-%.0s' {1..13})
    "$1/bench/tasks/idle_processes" "$((missing > 0 ? missing : 0))" --"$padding" >"$fill_ready" &
    fill_idle_pid=$!
    trap 'kill "$fill_idle_pid" 2>/dev/null; wait "$fill_idle_pid" 2>/dev/null || true; rm -f "$fill_ready"' EXIT
    until grep -q ready "$fill_ready"; do sleep 0.1; done
}
