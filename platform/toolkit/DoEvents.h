// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit {

// Yields to the toolkit: runs the events and repaints that are waiting, then
// returns. Events that run here are nested in the caller's handler.
void DoEvents();

} // namespace toolkit
