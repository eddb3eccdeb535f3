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

} // namespace platform::linux_backend
