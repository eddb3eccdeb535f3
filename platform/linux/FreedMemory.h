// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the heap small across the task list's rebuilds. At 10 000 processes
// a rebuild builds a new listing, new entries and new rows beside the old
// ones and then frees the old: tens of megabytes, taken on the worker
// thread and freed on the window's. glibc's malloc keeps what was freed in
// the arena it came from, and each thread's arena kept its own peak: the
// program stayed that large between rebuilds, 2 to 4 KiB a process more
// than it held.

namespace platform::linux_backend {

// Makes every thread allocate from one arena: the worker's and the first
// snapshot's allocations, which the window's thread keeps or frees, then
// fill the pages the window's thread freed, rather than pages of their own
// that stay partly used. The threads take the arena's lock in turn, which
// the rebuilds of two threads hardly wait for. Only arenas made after the
// call are spared: call it before the program starts its first thread.
void ShareOneHeapArena();

// Gives the heap's free pages back to the system, once the calling turn of
// the application's event loop has ended (the rows the rebuild replaced are
// freed by then), in a turn of its own, so that the rebuild's turn grows no
// longer for it; at once without an application. A request while one waits
// is served by it.
void ReturnFreedMemoryLater();

} // namespace platform::linux_backend
