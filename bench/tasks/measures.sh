# What the snapshot scripts share, sourced by them: the children they start,
# ended by their ids when the script exits, the processes /proc shows, and a
# command's time per run.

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
