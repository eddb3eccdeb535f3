#!/usr/bin/env bash
# The Windows program against Wine's own task manager (taskmgr), side by side
# in one run, in one fresh Wine prefix on a private virtual desktop
# (scripts/with-desktop): the program as the zip holds it (make-zip), started
# by plain Wine.
#  - start-up: the time from exec to the first map of the window, as the X
#    server reports it (bench/startup/time_to_map of the Linux build), over
#    rounds that take the two programs in turn; the median of each;
#  - memory, a few seconds after the window appeared, the median of three
#    starts each: as Linux counts it, resident (Rss), anonymous (RssAnon,
#    what Wine reports as the private bytes) and private (smaps_rollup's
#    Private_Clean and Private_Dirty, which also counts the pages of DLL
#    files no other process maps); as Windows counts it (what its Task
#    Manager shows, read by bench/wine/process_memory), the working set and
#    the private bytes.
# taskmgr is started by its path: "wine taskmgr" would start it through
# start.exe, as a process of its own.
# Prints each figure, and the ratios with their goals.
#   bench/wine_against_taskmgr.sh [Windows build dir] [Linux build dir] [rounds]
#                                 (build-windows, build, 15)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

windows_build="$(realpath "${1:-$PROJECT_ROOT/build-windows}")"
linux_build="$(realpath "${2:-$PROJECT_ROOT/build}")"
rounds="${3:-15}"
timer="$linux_build/bench/startup/time_to_map"
probe="$windows_build/bench/wine/process_memory.exe"
for built in "$timer" "$probe"; do
    [ -e "$built" ] || { echo "no $built: build both programs and the benchmarks first" >&2; exit 1; }
done

if [ -z "${WINE_BENCH_ON_DESKTOP:-}" ]; then
    install_missing_packages "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}"
    WINE_BENCH_ON_DESKTOP=1 exec "$PROJECT_ROOT/scripts/with-desktop" "$0" "$windows_build" "$linux_build" "$rounds"
fi

source "$PROJECT_ROOT/scripts/windows/wine-prefix.sh"
work=$(mktemp -d)
export WINEPREFIX="$work/wineprefix"
program_pid=
end_started() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    end_wine_prefix
    rm -rf "$work"
}
trap end_started EXIT
zip_file=$("$PROJECT_ROOT/scripts/windows/make-zip" "$windows_build" "$work/package.zip")
unzip -q "$zip_file" -d "$work"
program=$(ls "$work"/infosistema-*-windows-x64/infosistema.exe)
unset WINEPATH QT_QPA_PLATFORM
start_wine_prefix
taskmgr="$WINEPREFIX/drive_c/windows/system32/taskmgr.exe"

median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One start of each first, not counted: the first reads the DLLs from the disk.
"$timer" wine "$program" >/dev/null
"$timer" wine "$taskmgr" >/dev/null
ours=()
theirs=()
for ((round = 0; round < rounds; round++)); do
    ours+=("$("$timer" wine "$program")")
    theirs+=("$("$timer" wine "$taskmgr")")
done
ours_ms=$(printf '%s\n' "${ours[@]}" | median)
theirs_ms=$(printf '%s\n' "${theirs[@]}" | median)

# memory <name.exe> <title> <command...>: "rss anonymous private
# working_set private_bytes" in kB, five seconds after its window of that
# title is on screen.
memory() {
    local name="$1" title="$2"
    shift 2
    "$@" </dev/null >/dev/null 2>&1 &
    program_pid=$!
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 5
    local linux windows
    linux="$(awk '/^VmRSS:/ { rss = $2 } /^RssAnon:/ { anonymous = $2 } END { print rss, anonymous }' \
        "/proc/$program_pid/status") $(awk '/^Private_(Clean|Dirty):/ { private += $2 } END { print private }' \
        "/proc/$program_pid/smaps_rollup")"
    windows=$(wine "$probe" "$name" </dev/null 2>/dev/null | tr -d '\r' | awk 'NR == 1 { print $2, $3 }') || true
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    echo "$linux ${windows:-0 0}"
}
declare -A figures
for ((sample = 0; sample < 3; sample++)); do
    for side in ours theirs; do
        if [ "$side" = ours ]; then
            read -r rss anonymous private ws bytes < <(memory infosistema.exe "Informações sobre o sistema" wine "$program")
        else
            read -r rss anonymous private ws bytes < <(memory taskmgr.exe "Task Manager" wine "$taskmgr")
        fi
        figures[${side}_rss]+="$rss " figures[${side}_anonymous]+="$anonymous " figures[${side}_private]+="$private "
        figures[${side}_ws]+="$ws " figures[${side}_bytes]+="$bytes "
    done
done
mb() { tr ' ' '\n' <<<"${figures[$1]}" | grep . | median | awk '{ printf "%.1f", $1 / 1024 }'; }

printf 'start-up to the first map, median of %d starts each:\n' "$rounds"
printf '  infosistema %s ms (%s)\n' "$ours_ms" "${ours[*]}"
printf '  taskmgr     %s ms (%s)\n' "$theirs_ms" "${theirs[*]}"
printf '  ratio %s (goal: 1.2 or less)\n' "$(ratio "$ours_ms" "$theirs_ms")"
printf 'memory, median of 3 starts each (MB):   infosistema   taskmgr   ratio\n'
for figure in "rss:resident (Linux, Rss)" "anonymous:anonymous (Linux, RssAnon)" \
    "private:private (Linux, smaps_rollup)" "ws:working set (Windows)" "bytes:private bytes (Windows)"; do
    key=${figure%%:*}
    printf '  %-38s %8s %9s %7s\n' "${figure#*:}" "$(mb "ours_$key")" "$(mb "theirs_$key")" \
        "$(ratio "$(mb "ours_$key")" "$(mb "theirs_$key")")"
done
echo "  (goal: private memory 3 times taskmgr's or less)"
