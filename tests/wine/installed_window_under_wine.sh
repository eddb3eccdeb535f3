#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a Windows build into a folder of its own and opens the program
# from there under plain Wine, with no search path to the build's DLLs: the
# folder must hold everything the program loads.
#   WINEPREFIX=<folder> installed_window_under_wine.sh <build dir>
set -euo pipefail

build_dir="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install "$build_dir" --prefix "$folder" >/dev/null
unset WINEPATH
"$(dirname "$0")/window_under_wine.sh" wine "$folder/infosistema.exe"
