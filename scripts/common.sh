# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: install what is missing, then configure and build
# out of tree. Source it; do not run it.

PROJECT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The Debian packages each part needs, one list per row of the README's
# table of packages (tests/install/package_lists.sh checks that they agree).
# The program, with plain CMake's make:
PROGRAM_PACKAGES=(cmake make g++ qt6-base-dev qt6-svg-dev libfontconfig-dev libwayland-dev)
# Building the tests, and running them:
TEST_BUILD_PACKAGES=(libgmock-dev)
TEST_RUN_PACKAGES=(fonts-dejavu-core fonts-liberation2 qt6-translations-l10n desktop-file-utils appstream man-db)
BENCHMARK_PACKAGES=(libbenchmark-dev libxcb1-dev)
# The fuzzers, and the Linux build with Clang that scripts/test makes:
CLANG_PACKAGES=(clang libclang-rt-14-dev)

# What the scripts build with, beside the program's packages: Ninja.
SCRIPT_PACKAGES=(ninja-build)
# What a build of everything needs: the tests' programs, the screenshots,
# the benchmarks.
REQUIRED_PACKAGES=("${PROGRAM_PACKAGES[@]}" "${SCRIPT_PACKAGES[@]}"
    "${TEST_BUILD_PACKAGES[@]}" "${TEST_RUN_PACKAGES[@]}" "${BENCHMARK_PACKAGES[@]}")

# What the Windows build and its tests under Wine need; the command line's
# test makes a Japanese locale of its own (localedef). Wine's own fonts:
# without them Wine draws its menus and message boxes in a grey serif face
# and a window's close button as an "r", a desktop no Windows user has.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools wine wine64 fonts-wine zip unzip imagemagick
    locales)

# What scripts/with-desktop needs: the tests that only a real desktop shows,
# under each window manager they are run with, and on Wayland (weston, and
# Qt's Wayland platform for the program).
DESKTOP_PACKAGES=(xvfb xauth openbox icewm fluxbox xfwm4 x11-utils xdotool wmctrl dbus at-spi2-core)
# KDE's manager with the frame Plasma gives it, and GNOME's.
DESKTOP_PACKAGES+=(kwin-x11 kwin-style-breeze mutter)
DESKTOP_PACKAGES+=(weston qt6-wayland kwin-wayland)
# The screen-reader test reads the window with pyatspi, in Debian's own
# python3 (/usr/bin/python3), which is where the package puts it.
DESKTOP_PACKAGES+=(python3-pyatspi)

# install_packages <package...>: installs those not installed yet, through
# sudo when not root. Does nothing when everything is there.
install_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    # Wait for another apt run (an unattended upgrade, a second script) rather than fail.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# install_missing_packages [package...]: the required packages (a build of
# everything) and the extra ones named, those not installed yet.
install_missing_packages() {
    install_packages "${REQUIRED_PACKAGES[@]}" "$@"
}

# configure <build dir> [cmake options...]: quietly; CMake's warnings and
# errors still show.
configure() {
    local build_dir="$1"
    shift
    # The tests and benchmarks are built unless the caller turns them off:
    # a folder scripts/run configured without them has them back.
    cmake -S "$PROJECT_ROOT" -B "$build_dir" -G Ninja --log-level=NOTICE \
        -DINFOSISTEMA_TESTS=ON -DINFOSISTEMA_BENCHMARKS=ON "$@" >/dev/null
}

# build <build dir> [target...]: everything unless targets are named. On a
# terminal Ninja keeps its progress on one line; elsewhere (a log, CI) it
# prints only what the compiler says.
build() {
    local build_dir="$1"
    shift
    local targets=() quiet=()
    [ $# -eq 0 ] || targets=(--target "$@")
    [ -t 1 ] || quiet=(-- --quiet)
    cmake --build "$build_dir" "${targets[@]}" "${quiet[@]}"
}

# forget_other_qt <build dir> <Qt prefix>: a build folder configured against
# another Qt (a Qt for Windows of an older recipe of scripts/build-qt-windows)
# is configured afresh, since CMake keeps the Qt it found first.
forget_other_qt() {
    local cache="$1/CMakeCache.txt"
    [ -f "$cache" ] || return 0
    grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$cache" || rm -f "$cache"
}

# configure_and_build <build dir> [cmake options...]: every target.
configure_and_build() {
    configure "$@"
    build "$1"
}
