#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, listed once in scripts/common.sh, agree with the
# README's table and debian/control: each row of the table names exactly the
# packages of its lists, every row has its lists, and the package build
# depends on the program's and the tests' packages and on nothing else but
# its own tools.
#   package_lists.sh <source folder>
set -euo pipefail
source "$1/scripts/common.sh"

failed=0
# same <what> <listed> <expected>: the two lists, one package a word, hold
# the same packages.
same() {
    local sorted_listed sorted_expected
    sorted_listed=$(tr ' ' '\n' <<<"$2" | sed '/^$/d' | sort)
    sorted_expected=$(tr ' ' '\n' <<<"$3" | sed '/^$/d' | sort)
    if [ "$sorted_listed" = "$sorted_expected" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: lists $(tr '\n' ' ' <<<"$sorted_listed")instead of $(tr '\n' ' ' <<<"$sorted_expected")"
        failed=1
    fi
}

# The table's rows, those below its header's rule: the part named in the
# first column, every word of the second column's `...`.
table=$(awk '/^\|---/ { rows = 1; next } rows && /^\| / { print } !/^\|/ { rows = 0 }' "$PROJECT_ROOT/README.md")
row_packages() {
    grep -F "| $1" <<<"$table" | awk -F '|' '{print $3}' | grep -o '`[^`]*`' | tr -d '`' | tr '\n' ' '
}
# Those that building Qt for Windows needs beside the Windows build's are
# listed in scripts/build-qt-windows itself: a change to that script builds
# Qt anew.
qt_windows_packages=$(sed -n 's/^install_missing_packages "\${WINDOWS_BUILD_PACKAGES\[@\]}" //p' \
    "$PROJECT_ROOT/scripts/build-qt-windows")
[ -n "$qt_windows_packages" ] || {
    echo "FAILED: no packages found in scripts/build-qt-windows"
    exit 1
}
declare -A rows=(
    ["the program"]="${PROGRAM_PACKAGES[*]}"
    ["the tests,"]="${TEST_BUILD_PACKAGES[*]}"
    ["running the tests"]="${TEST_RUN_PACKAGES[*]}"
    ["the desktop tests"]="${DESKTOP_PACKAGES[*]}"
    ["the benchmarks"]="${BENCHMARK_PACKAGES[*]}"
    ["the fuzzers"]="${CLANG_PACKAGES[*]}"
    ["the Windows build"]="${WINDOWS_BUILD_PACKAGES[*]} $qt_windows_packages"
)
same "the table's rows" "$(cut -d '|' -f 2 <<<"$table" | wc -l)" "${#rows[@]}"
for part in "${!rows[@]}"; do
    same "the README's row \"$part\"" "$(row_packages "$part")" "${rows[$part]}"
done

# Build-Depends, without versions; those for the tests alone are marked
# <!nocheck>.
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/{/^ /p}' "$PROJECT_ROOT/debian/control" | tr -d ',')
names() { grep "$@" <<<"$build_depends" | awk '{print $1}' | tr '\n' ' '; }
# A package build has make and g++ (build-essential) and tools of its own:
# debhelper, which builds with Ninja, pkg-config (which the program's
# packages bring) and GoogleTest (which GoogleMock brings).
program=$(tr ' ' '\n' <<<"${PROGRAM_PACKAGES[*]}" | grep -vx -e make -e g++ | tr '\n' ' ')
same "debian/control's Build-Depends" "$(names -v nocheck)" "$program debhelper-compat ninja-build pkg-config"
same "debian/control's Build-Depends for the tests" "$(names nocheck)" \
    "${TEST_BUILD_PACKAGES[*]} ${TEST_RUN_PACKAGES[*]} libgtest-dev"
exit "$failed"
