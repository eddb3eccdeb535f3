#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/with-desktop where a program it needs is not installed: it starts
# nothing, names the program and exits at once with the tests' skip (77), or
# with 1 where every desktop was to be installed (INFOSISTEMA_REQUIRE_DESKTOP=1,
# as scripts/test runs the tests). Each manager is the missing program in
# turn, and weston, and a program a test needs of its own; the rest of the
# desktop's programs are stand-ins that fail.
#   with_desktop_skips.sh <scripts/with-desktop> <window manager>...
set -euo pipefail
with_desktop="$1"
shift

stand_ins=$(mktemp -d)
trap 'rm -rf "$stand_ins"' EXIT
for program in dbus-daemon dbus-update-activation-environment Xvfb xprop xdotool; do
    printf '#!/bin/sh\nexit 1\n' >"$stand_ins/$program"
    chmod +x "$stand_ins/$program"
done

failed=0
# expect <status> <missing program> <with-desktop option>...: the command
# (false) must not run.
expect() {
    local expected="$1" missing="$2"
    shift 2
    local status=0 output
    output=$(PATH="$stand_ins" "$BASH" "$with_desktop" "$@" -- /bin/false 2>&1) || status=$?
    if [ "$status" -eq "$expected" ] && [[ "$output" == *"not installed: $missing" ]]; then
        echo "ok: $* without $missing: $status"
    else
        echo "FAILED: $* without $missing: exit $status (expected $expected), said: $output"
        failed=1
    fi
}

unset INFOSISTEMA_REQUIRE_DESKTOP
for manager in "$@"; do
    expect 77 "$manager" --wm "$manager"
done
expect 77 weston --wayland
expect 77 wmctrl --no-wm --needs wmctrl
INFOSISTEMA_REQUIRE_DESKTOP=1 expect 1 "$1" --wm "$1"
exit "$failed"
