// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the Wayland compositor the program runs on draws its windows'
// title bars.

namespace platform::linux_backend {

// True when the compositor of the session (WAYLAND_DISPLAY) offers
// server-side decorations (the xdg-decoration protocol: kwin_wayland, sway),
// which Qt then uses; false when it offers none (weston, mutter), and true
// when it cannot be asked, which leaves the title bar to Qt.
bool CompositorDecoratesWindows();

} // namespace platform::linux_backend
