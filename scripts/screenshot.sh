#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and saves a picture of each tab, with this machine's
# real figures, into docs/screenshots/ (headless: the offscreen platform).
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing_packages
configure_and_build "$PROJECT_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
mkdir -p "$PROJECT_ROOT/docs/screenshots"
QT_QPA_PLATFORM=offscreen "$PROJECT_ROOT/build/scripts/screenshot/grab_window" "$PROJECT_ROOT/docs/screenshots"
echo "Saved to docs/screenshots/"
