// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Records.h"

namespace platform::linux_backend {

// SetWindowPos for the desktop's windows: HWND_TOPMOST and HWND_NOTOPMOST
// turn the window's stay-on-top hint on and off. Only the order changes (the
// program always passes SWP_NOMOVE | SWP_NOSIZE); place, size and visibility
// stay as they were. Zero when window names no window of this program.
BOOL SetWindowOrder(HWND window, HWND insertAfter, UINT flags);

} // namespace platform::linux_backend
