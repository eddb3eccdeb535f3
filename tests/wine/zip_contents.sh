#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens the zip a Windows user takes (scripts/windows/make-zip): each file
# the program needs is at its place, the licence of everything it carries at
# the folder's top, the read-me names this version and where the sources
# are, the source archive holds the sources, and the .exe's version
# information names who made it under what licence. Given a build folder,
# packs it first, as scripts/package-windows does.
#   zip_contents.sh <zip file | build dir>
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zip_file="$1"
if [ -d "$1" ]; then
    zip_file=$("$(dirname "$0")/../../scripts/windows/make-zip" "$1" "$work/package.zip")
fi
# awk reads to the end: an early exit would end unzip by SIGPIPE.
top=$(unzip -Z1 "$zip_file" | awk -F/ 'NR == 1 { print $1 }')
version=$(sed -n 's/^infosistema-\(.*\)-windows-x64$/\1/p' <<<"$top")
[ -n "$version" ] || { echo "FAIL: the zip's folder is \"$top\", not infosistema-<version>-windows-x64" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

listed=$(unzip -Z1 "$zip_file")
for file in \
    infosistema.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    translations/qtbase_pt_BR.qm libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    LICENSE.txt Qt-LGPL-3.0.txt Qt-GPL-3.0.txt Qt-copyright.txt Qt-translations-copyright.txt \
    MinGW-gcc-runtime-copyright.txt MinGW-winpthreads-copyright.txt \
    LEIA-ME.txt "infosistema-$version-fonte.zip"; do
    grep -qxF "$top/$file" <<<"$listed" || fail "no $top/$file in the zip"
done

unzip -q "$zip_file" -d "$work/open"
folder="$work/open/$top"
# Each licence is the text it is named after.
check_text() {
    [ -f "$folder/$1" ] && grep -q "$2" "$folder/$1" || fail "$1 does not hold \"$2\""
}
check_text LICENSE.txt "GNU GENERAL PUBLIC LICENSE"
check_text Qt-LGPL-3.0.txt "GNU LESSER GENERAL PUBLIC LICENSE"
check_text Qt-GPL-3.0.txt "GNU GENERAL PUBLIC LICENSE"
check_text Qt-copyright.txt "Upstream-Name: qtbase"
check_text Qt-translations-copyright.txt "Upstream-Name: qttranslations"
check_text MinGW-gcc-runtime-copyright.txt "GCC RUNTIME LIBRARY EXCEPTION"
check_text MinGW-winpthreads-copyright.txt "winpthreads"

# Every text at the top ends in .txt, for Explorer, with CR LF, for Notepad.
while IFS= read -r -d '' text; do
    name=${text#"$folder/"}
    case "$name" in
        *.txt) [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "$name has lines not ended by CR LF" ;;
        *.exe | *.dll | *.zip) ;;
        *) fail "$name is a text that Explorer cannot open" ;;
    esac
done < <(find "$folder" -maxdepth 1 -type f -print0)

# The read-me: Portuguese, for Notepad (a UTF-8 mark), naming the version,
# the program to start, this program's source, and each Debian source
# package by its exact version where Debian keeps it for good.
readme="$folder/LEIA-ME.txt"
if [ -f "$readme" ]; then
    [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "LEIA-ME.txt has no UTF-8 mark"
    url_version() { dpkg-query -W -f='${source:Version}' "$1" | sed 's/+/%2B/g'; }
    for text in "versão $version" "infosistema.exe" "infosistema-$version-fonte.zip" \
        "snapshot.debian.org/package/qt6-base/$(url_version qt6-base-dev-tools)/" \
        "snapshot.debian.org/package/qt6-translations/$(url_version qt6-translations-l10n)/" "substituir"; do
        grep -qF "$text" "$readme" || fail "LEIA-ME.txt does not say \"$text\""
    done
fi

# The sources: the build's own files and the changes made to Qt.
sources=$(unzip -Z1 "$folder/infosistema-$version-fonte.zip" 2>/dev/null || true)
for file in CMakeLists.txt LICENSE shell/main.cpp scripts/build-qt-windows scripts/windows/qt-patches/; do
    grep -qxF "infosistema-$version/$file" <<<"$sources" || fail "the source archive has no $file"
done

# Each program and DLL is laid out as it is mapped, page by page, so that
# Wine maps it from the file rather than reading it into private memory.
while IFS= read -r -d '' binary; do
    alignment=$(x86_64-w64-mingw32-objdump -p "$binary" | awk '$1 == "FileAlignment" { print $2 }')
    [ "$alignment" = 00001000 ] || fail "${binary#"$folder/"} has a file alignment of ${alignment:-nothing}, not a page"
done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \) -print0)

# The version information's texts, as Explorer's Properties page shows them:
# in the resource each name is followed, on a 32-bit boundary, by its value
# (UTF-16, ended by a NUL).
version_field() {
    python3 - "$1" "$2" <<'PYTHON'
import sys
data = open(sys.argv[1], "rb").read()
key = sys.argv[2].encode("utf-16-le") + b"\0\0"
at = data.find(key)
if at >= 0:
    at += len(key)
    at += -at % 4
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    print(data[at:end].decode("utf-16-le"))
PYTHON
}
for field in CompanyName LegalCopyright FileDescription ProductVersion; do
    value=$(version_field "$folder/infosistema.exe" "$field")
    echo "$field: ${value:-none}"
    [ -n "$value" ] || fail "the .exe's version information has no $field"
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS: $(wc -l <<<"$listed") entries in $top.zip, each file in place"
