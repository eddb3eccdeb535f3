#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks what lands there:
# exactly the expected files, each clean under its own validator, and the
# installed program's command line.
#   check_install.sh <build dir> <application id> <version>
set -euo pipefail

build_dir="$1"
id="$2"
version="$3"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The program and its desktop files; nothing of the tests, benchmarks or tools.
icon_sizes=(16 24 32 48 64 128 256)
expected=(
    bin/infosistema
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    share/man/man1/infosistema.1
    "share/icons/hicolor/scalable/apps/$id.svg"
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
if ! installed_difference=$(diff <(printf '%s\n' "${expected[@]}" | sort) \
                                 <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)); then
    fail "installed files differ from the expected list (< expected, > installed):"$'\n'"$installed_difference"
fi

desktop="$prefix/share/applications/$id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
if grep -qE '^(E|W):' <<<"$report"; then
    fail "appstreamcli validate: $report"
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream file does not launch $id.desktop"

# The manual page as lintian reads it: any groff or man warning fails.
report=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
         man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man1/infosistema.1" 2>&1 >/dev/null) ||
    fail "man could not format the manual page"
[ -z "$report" ] || fail "man page warnings: $report"

# Each PNG is as large as the folder it lies in says: width and height are
# the big-endian numbers at bytes 16 to 23 of the header.
for size in "${icon_sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# The command line, answered with no display at all: were Qt started, it
# would abort for want of one.
program=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/infosistema")
answer=$("${program[@]}" --version) || fail "--version exited $?"
[ "$(head -n 1 <<<"$answer")" = "infosistema $version" ] && grep -q '^Licença GPLv3+' <<<"$answer" &&
    grep -q '^NÃO HÁ QUALQUER GARANTIA' <<<"$answer" || fail "--version said: $answer"
answer=$("${program[@]}" --help) || fail "--help exited $?"
grep -q '^Uso: infosistema' <<<"$answer" || fail "--help said: $answer"
answer=$("${program[@]}" -platform offscreen -style fusion --version) || fail "--version after Qt options exited $?"
[ "$(head -n 1 <<<"$answer")" = "infosistema $version" ] || fail "--version after Qt options said: $answer"
for refused in --no-such-option -q unexpected-argument; do
    status=0
    error=$("${program[@]}" "$refused" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 2 ] || fail "$refused exited $status, not 2"
    [ "$(wc -l <<<"$error")" -eq 1 ] && grep -q "^infosistema: .*$refused" <<<"$error" ||
        fail "$refused was refused with: $error"
done

[ "$failures" -eq 0 ] || exit 1
echo "The installed files and the command line are as they should be."
