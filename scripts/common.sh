# Shared by the scripts: install what is missing, then configure and build
# out of tree. Source it; do not run it.

PROJECT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The Debian packages the build, the tests and the benchmarks need.
REQUIRED_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxcb1-dev libfontconfig-dev
    fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
    desktop-file-utils appstream man-db
)

# What the Windows build and its tests under Wine need.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools wine wine64 zip unzip imagemagick)
# The command line's test makes a Japanese locale of its own (localedef).
WINDOWS_BUILD_PACKAGES+=(locales)

# What scripts/with-desktop needs: the tests that only a real desktop shows,
# under each window manager they are run with, and on Wayland (weston, and
# Qt's Wayland platform for the program).
DESKTOP_PACKAGES=(xvfb xauth openbox icewm fluxbox xfwm4 x11-utils xdotool wmctrl dbus at-spi2-core)
# KDE's manager with the frame Plasma gives it, and GNOME's.
DESKTOP_PACKAGES+=(kwin-x11 kwin-style-breeze mutter)
DESKTOP_PACKAGES+=(weston qt6-wayland)
# The screen-reader test reads the window with pyatspi, in Debian's own
# python3 (/usr/bin/python3), which is where the package puts it.
DESKTOP_PACKAGES+=(python3-pyatspi)

# install_missing_packages [package...]: installs those of the required
# packages (and of the extra ones named) that are not installed yet, through
# sudo when not root. Does nothing when everything is there.
install_missing_packages() {
    local missing=() package
    for package in "${REQUIRED_PACKAGES[@]}" "$@"; do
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

# configure <build dir> [cmake options...]: quietly; CMake's warnings and
# errors still show.
configure() {
    local build_dir="$1"
    shift
    cmake -S "$PROJECT_ROOT" -B "$build_dir" -G Ninja --log-level=NOTICE "$@" >/dev/null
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
