// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing the priority of every thread of one process. Linux keeps a nice
// value and a scheduling policy per thread and sets them by thread id only,
// and a thread id is free again as soon as its thread ends: a listing of
// /proc/<pid>/task may name, a moment later, a thread of another process.
// So each id is confirmed to be a thread of the process just before its
// change, and where the kernel has thread pidfds (Linux 6.9) the thread is
// held by one, so that the confirmation and the change name the same thread
// unless it ends in the few microseconds between them.

#include "platform/linux/Pidfd.h"

#include <vector>

namespace platform::linux_backend {

struct ThreadPriority {
    int nice = 0;
    // Whether a thread under a real-time or idle policy, which would outweigh
    // any nice value, returns to the normal policy.
    bool normalPolicy = true;
};

// Whether each thread is held by a pidfd of its own while its priority
// changes, where the kernel has thread pidfds, or only confirmed a thread of
// the process, as on kernels before Linux 6.9.
enum class ThreadPins { WhereTheKernelHasThem, Never };

// Gives each of threadIds, a listing of the threads of process processId,
// the priority; pidfd holds the process. No kernel call sets a priority
// through a pidfd: just before each thread's change the pidfd is checked
// still live and the id still a thread of the process, which leaves a window
// of a few microseconds in which the process could end and its ids be taken.
// Without thread pidfds (ThreadPins::Never, as before Linux 6.9) and in a
// crowded pid space, 6 in 400 000 changes were seen to fall in it in a probe
// of the backend.
// An id that is no longer a thread of the process is left alone. 0 when
// every thread took it, otherwise the errno of why not: the kernel's refusal
// of a change (EPERM, EACCES), or ESRCH when the process ended meanwhile.
int SetThreadPriorities(const Pidfd& pidfd, int processId, const std::vector<long>& threadIds,
                        ThreadPriority priority, ThreadPins pins = ThreadPins::WhereTheKernelHasThem);

} // namespace platform::linux_backend
