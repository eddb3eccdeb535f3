// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives the heap's free pages back to the system after a rebuild of the
// task list. At 10 000 processes a rebuild builds a new listing, new entries
// and new rows beside the old ones and then frees the old: tens of
// megabytes, taken on the worker thread and freed on the window's. glibc's
// malloc keeps what was freed in the arena it came from, and each thread's
// arena keeps its own peak: the program stayed that large between
// rebuilds, 2 to 4 KiB a process more than it holds.

namespace platform::linux_backend {

// Once the calling turn of the application's event loop has ended (the
// rows the rebuild replaced are freed by then), in a turn of its own, so
// that the rebuild's turn grows no longer for it; at once without an
// application. A request while one waits is served by it.
void ReturnFreedMemoryLater();

} // namespace platform::linux_backend
