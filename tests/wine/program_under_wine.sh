# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that open the Windows program under Wine on a
# desktop: source it. The Wine prefix is the script's alone while it runs:
# Wine's desktop process belongs to the display it first started on, so the
# prefix's server starts here, on this display, and is ended when the script
# ends, with everything the program left running in it.
#   start_program <runner> <program>: runs the program in the background,
#   what it says in $log, its id in $program_pid.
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
