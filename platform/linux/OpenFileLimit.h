// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Descriptors for the pidfds the process list keeps, one per listed
// process: a busy system runs more processes than the usual soft limit of
// 1024 descriptors.

#include <cstddef>

namespace platform::linux_backend {

// Raises the soft limit of open descriptors to the hard limit, which the
// system's administrator sets (systemd: 524288). The program waits with
// poll, never select, so descriptors beyond FD_SETSIZE are safe.
void RaiseOpenFileLimit();

// The soft limit of open descriptors at this moment.
std::size_t OpenFileLimit();

// Grows the process's table of descriptors to hold this many (up to the
// soft limit) at once. The kernel grows the table only as descriptors are
// opened, and while a process runs more than one thread each growth waits
// for an RCU grace period (tens of milliseconds on a busy machine), with
// every other thread that opens a descriptor meanwhile waiting too. Called
// while the process still runs one thread, it costs only the allocation.
void ReserveDescriptorTable(std::size_t descriptors);

// Room in the table for the pidfds of the processes running now, twice
// over, and for the program's own descriptors.
std::size_t DescriptorsForTheProcessList();

// The descriptors that the pidfds the process list keeps leave to the rest of
// the program under a limit of open descriptors: an eighth of the limit, but
// at least 64 (what the program itself needs, with room to spare) and at
// most 512. So a limit of 1024 leaves room for 896 pidfds, and one of 256
// for 192.
std::size_t DescriptorsLeftToTheProgram(std::size_t limit);

} // namespace platform::linux_backend
