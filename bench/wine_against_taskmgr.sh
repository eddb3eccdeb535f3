#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program against Wine's own task manager (taskmgr), side by side
# in one run, in one fresh Wine prefix on a private virtual desktop
# (scripts/with-desktop): the program as the zip holds it (make-zip), started
# by plain Wine, and beside it the bare Qt window of the Linux start-up
# benchmark built with the same Qt for Windows, from the same folder (what Qt
# itself costs to start under Wine).
#  - start-up: the time from exec to the first map of the window, as the X
#    server reports it (bench/startup/time_to_map of the Linux build), over
#    rounds that take the programs in turn; for each the median and the
#    quartiles, and the ratio to taskmgr's start in the same round (median
#    and quartiles of those ratios: the machine's speed moves from one
#    second to the next on a shared machine, and a round's ratio compares
#    starts a second apart);
#  - memory, a few seconds after the window appeared, the median of three
#    starts each: as Linux counts it, resident (Rss), anonymous (RssAnon,
#    what Wine reports as the private bytes) and private (smaps_rollup's
#    Private_Clean and Private_Dirty, which also counts the pages of DLL
#    files no other process maps); as Windows counts it (what its Task
#    Manager shows, read by bench/wine/process_memory), the working set and
#    the private bytes.
# taskmgr is started by its path: "wine taskmgr" would start it through
# start.exe, as a process of its own.
# The run keeps to four processors of its own, the last four unless
# WINE_BENCH_CPUS names others (a taskset list of four, "8,9,10,11"): the
# desktop and the timer on the first, Wine's server on the second, the
# programs on the last two. Prints the machine's load before and after.
# Another Windows build, when given, is packed and timed too (a build before
# a change, against the one after).
#   bench/wine_against_taskmgr.sh [Windows build dir] [Linux build dir] [rounds]
#                                 [another Windows build dir]
#                                 (build-windows, build, 31)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

windows_build="$(realpath "${1:-$PROJECT_ROOT/build-windows}")"
linux_build="$(realpath "${2:-$PROJECT_ROOT/build}")"
rounds="${3:-31}"
before_build="${4:+$(realpath "$4")}"
timer="$linux_build/bench/startup/time_to_map"
probe="$windows_build/bench/wine/process_memory.exe"
bare_window="$windows_build/bench/wine/bare_window.exe"
for built in "$timer" "$probe" "$bare_window"; do
    [ -e "$built" ] || { echo "no $built: build both programs and the benchmarks first" >&2; exit 1; }
done

if [ -z "${WINE_BENCH_ON_DESKTOP:-}" ]; then
    install_missing_packages "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}"
    cpus="${WINE_BENCH_CPUS:-$(seq -s, $(($(nproc) - 4)) $(($(nproc) - 1)))}"
    IFS=, read -r desktop_cpu server_cpu program_cpus <<<"$cpus"
    [ -n "$program_cpus" ] || { echo "WINE_BENCH_CPUS: four processors, as 8,9,10,11" >&2; exit 2; }
    echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); processors: desktop $desktop_cpu, Wine's server $server_cpu, programs $program_cpus"
    WINE_BENCH_ON_DESKTOP=1 WINE_BENCH_SERVER_CPU=$server_cpu WINE_BENCH_PROGRAM_CPUS=$program_cpus \
        taskset -c "$desktop_cpu" "$PROJECT_ROOT/scripts/with-desktop" "$0" "$@"
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit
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
# unpack <build dir> <folder>: the build's zip unpacked there; prints the program's path.
unpack() {
    unzip -q "$("$PROJECT_ROOT/scripts/windows/make-zip" "$1" "$2.zip")" -d "$2"
    ls "$2"/infosistema-*-windows-x64/infosistema.exe
}
program=$(unpack "$windows_build" "$work/after")
# Beside the program, so that it loads the same DLLs and plug-ins; laid out
# as make-zip lays out the program.
x86_64-w64-mingw32-objcopy --strip-unneeded --file-alignment 4096 "$bare_window" "$(dirname "$program")/bare_window.exe"
names=(taskmgr infosistema bare-qt)
[ -z "$before_build" ] || names+=(before)
unset WINEPATH QT_QPA_PLATFORM
# The server, and the services it starts, on a processor of their own; this
# shell and the timer stay on the desktop's.
desktop_cpus=$(taskset -pc $$ | sed 's/.*: //')
taskset -pc "$WINE_BENCH_SERVER_CPU" $$ >/dev/null
start_wine_prefix
taskset -pc "$desktop_cpus" $$ >/dev/null
declare -A command=(
    [taskmgr]="$WINEPREFIX/drive_c/windows/system32/taskmgr.exe"
    [infosistema]="$program"
    [bare-qt]="$(dirname "$program")/bare_window.exe"
)
[ -z "$before_build" ] || command[before]=$(unpack "$before_build" "$work/before")
taskmgr="${command[taskmgr]}"

# timed <program>: its start-up in ms, on the programs' processors.
timed() { "$timer" taskset -c "$WINE_BENCH_PROGRAM_CPUS" wine "$1"; }

# quartiles: "median [first quartile-third quartile]" of the numbers read.
quartiles() {
    sort -n | awk -v format="$1" '{ value[NR] = $1 }
        END { printf format " [" format "-" format "]", value[int((NR + 1) / 2)], value[int((NR + 3) / 4)], value[int((3 * NR + 1) / 4)] }'
}
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One start of each first, not counted: the first reads the DLLs from the disk.
for name in "${names[@]}"; do timed "${command[$name]}" >/dev/null; done
declare -A times ratios
for ((round = 0; round < rounds; round++)); do
    declare -A this_round=()
    for name in "${names[@]}"; do
        this_round[$name]=$(timed "${command[$name]}")
        times[$name]+="${this_round[$name]} "
    done
    for name in "${names[@]}"; do
        ratios[$name]+="$(ratio "${this_round[$name]}" "${this_round[taskmgr]}") "
    done
done

# memory <name.exe> <title> <command...>: "rss anonymous private
# working_set private_bytes" in kB, five seconds after its window of that
# title is on screen.
memory() {
    local name="$1" title="$2"
    shift 2
    taskset -c "$WINE_BENCH_PROGRAM_CPUS" "$@" </dev/null >/dev/null 2>&1 &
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

printf 'start-up to the first map, %d rounds (ms, median [quartiles]; ratio to taskmgr in the same round):\n' "$rounds"
for name in "${names[@]}"; do
    printf '  %-12s %s' "$name" "$(printf '%s\n' ${times[$name]} | quartiles %.1f)"
    [ "$name" = taskmgr ] || printf '   ratio %s' "$(printf '%s\n' ${ratios[$name]} | quartiles %.2f)"
    echo
done
printf '  (goal: infosistema 1.2 times taskmgr or less)\n'
for name in "${names[@]}"; do printf '  %-12s %s\n' "$name" "${times[$name]% }"; done
printf 'memory, median of 3 starts each (MB):   infosistema   taskmgr   ratio\n'
for figure in "rss:resident (Linux, Rss)" "anonymous:anonymous (Linux, RssAnon)" \
    "private:private (Linux, smaps_rollup)" "ws:working set (Windows)" "bytes:private bytes (Windows)"; do
    key=${figure%%:*}
    printf '  %-38s %8s %9s %7s\n' "${figure#*:}" "$(mb "ours_$key")" "$(mb "theirs_$key")" \
        "$(ratio "$(mb "ours_$key")" "$(mb "theirs_$key")")"
done
echo "  (goal: private memory 3 times taskmgr's or less)"
