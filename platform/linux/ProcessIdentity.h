#pragma once
// What tells a process from a later one that takes its id. From Linux 6.9 a
// pidfd is a file of the kernel's pidfs, whose inode number is the process's
// own and is never given to another process while the system runs; before,
// every pidfd shares one anonymous inode and only the start time is left,
// which counts in clock ticks.

#include <cstdint>

namespace platform::linux_backend {

// A pidfd of the process with this id, or -1 with errno set (ENOSYS where the
// kernel has no pidfd_open, ESRCH when no process has the id).
int OpenPidfd(int processId);

// The unique identity of the process a pidfd holds; 0 where the kernel gives
// pidfds no identity of their own, or the pidfd cannot be examined.
std::uint64_t PidfdIdentity(int pidfd);

} // namespace platform::linux_backend
