# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that open the Windows program under Wine on a
# desktop: source it. The Wine prefix is the script's alone while it runs:
# Wine's desktop process belongs to the display it first started on, so the
# prefix's server starts here, on this display, and is ended when the script
# ends, with everything the program left running in it.
#   start_program <runner> <program>: runs the program in the background,
#   what it says in $log, its id in $program_pid.
#   wait_for_window <title>: prints the top-level X window that Wine made
#   for the program's window of that title, once there is one; fails after
#   a minute, or at once when the program has ended.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/windows/wine-prefix.sh"

log=$(mktemp)
program_pid=
end_wine() {
    end_wine_prefix
    [ -z "$program_pid" ] || wait "$program_pid" 2>/dev/null || true
    rm -f "$log"
}
trap end_wine EXIT
start_wine_prefix

# Windows Qt picks its own platform plugin; an xcb choice meant for the
# Linux build would stop it.
unset QT_QPA_PLATFORM

start_program() {
    "$1" "$2" </dev/null >"$log" 2>&1 &
    program_pid=$!
}

wait_for_window() {
    local window
    for _ in $(seq 600); do
        # awk reads to the end: an early exit would end xwininfo by SIGPIPE.
        window=$(xwininfo -root -tree | awk -v title="\"$1\":" 'index($0, title) && !found { print $1; found = 1 }')
        [ -z "$window" ] || { echo "$window"; return 0; }
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
