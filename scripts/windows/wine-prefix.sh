# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that run Windows programs under Wine: source it.
#
# Wine's service processes (wineserver, services.exe, explorer.exe ...) start
# with the first Windows program of a prefix and keep the standard streams it
# had. Started by a test, they would hold CTest's output pipe open and CTest
# would wait for them. start_wine_prefix starts them first, with none of our
# streams, and keeps the server up until end_wine_prefix.

export WINEDEBUG="${WINEDEBUG:--all}"

# Wine writes the system's names and files through the Unix locale's
# character set: in the C locale (a container's default, no LANG) a file
# name with accents cannot be made, and the window's title cannot reach the
# X server. A UTF-8 locale, C.UTF-8 where the caller's is not one, which
# every glibc system has.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
fi

# wine_quietly <command> [argument...]: a Wine command with none of our streams.
wine_quietly() {
    "$@" </dev/null >/dev/null 2>&1
}

# make_wine_prefix: creates $WINEPREFIX when it is missing, and returns once
# its server has ended. Where WINE_TEMPLATE_PREFIX names a made prefix, the
# new one is a copy of it (see copy_wine_prefix).
make_wine_prefix() {
    : "${WINEPREFIX:?set WINEPREFIX to a Wine prefix no other program is using}"
    export WINEPREFIX
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    if [ -n "${WINE_TEMPLATE_PREFIX:-}" ] && copy_wine_prefix "$WINE_TEMPLATE_PREFIX" "$WINEPREFIX"; then
        return 0
    fi
    mkdir -p "$WINEPREFIX"
    # A new prefix puts menu entries for its programs on this machine's
    # desktop, unless its menu builder is turned off.
    WINEDLLOVERRIDES=winemenubuilder.exe=d wine_quietly wineboot -i
    wine_quietly wineserver -w
}

# copy_wine_prefix <template> <new prefix>: a new prefix is some 700 MB,
# nearly all of it the system's DLLs, and a test run makes one a test. The
# copy shares those folders' files with the template through hard links,
# since Wine only reads them once a prefix is made (it rewrites them when
# its own version changes, the same for every prefix); the registry and
# the profile, which programs write, are copies of their own. The template's
# "wineserver" file is left out: it names the template's server. Fails,
# leaving nothing behind, where the template is not made or the folders are
# on two file systems.
copy_wine_prefix() {
    local template=$1 copy=$2
    [ -f "$template/system.reg" ] && [ ! -e "$copy" ] || return 1
    local partial="$copy.partial-$$"
    mkdir -p "$partial"
    if fill_wine_prefix_copy "$template" "$partial" && mv "$partial" "$copy"; then
        return 0
    fi
    rm -rf "$partial"
    return 1
}

fill_wine_prefix_copy() {
    local template=$1 copy=$2 folder
    local system_folders=(system32 syswow64 winsxs)
    local excluded=(--exclude=./wineserver)
    for folder in "${system_folders[@]}"; do
        excluded+=("--exclude=./drive_c/windows/$folder")
    done
    tar -C "$template" "${excluded[@]}" -cf - . | tar -C "$copy" -xf - || return 1
    for folder in "${system_folders[@]}"; do
        [ ! -d "$template/drive_c/windows/$folder" ] ||
            cp -a --link "$template/drive_c/windows/$folder" "$copy/drive_c/windows/" || return 1
    done
}

# start_wine_prefix: makes $WINEPREFIX if needed and starts its server and
# services, to stay until end_wine_prefix.
start_wine_prefix() {
    make_wine_prefix
    # With any DLL override in their environment, the services make every
    # later program of the prefix take a second longer to run (Wine 8).
    (
        unset WINEDLLOVERRIDES
        wine_quietly wineserver -p
        wine_quietly wineboot
    )
}

# end_wine_prefix: ends $WINEPREFIX's server and every program still running in it.
end_wine_prefix() {
    wine_quietly wineserver -k || true
}
