// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ThreadPriorities.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::linux_backend {

namespace {

// pidfd_open's flag for a pidfd of one thread rather than of a whole
// process (Linux 6.9); older kernels refuse it with EINVAL.
constexpr unsigned PidfdThread = O_EXCL;
// Tgid is the fourth line of a status file, well within this.
constexpr std::size_t StatusStartLimit = 1024;

// The thread that holds an id when the pin is made, followed by a thread
// pidfd where the kernel has them.
class ThreadPin {
public:
    ThreadPin(pid_t thread, ThreadPins pins)
        : m_pidfd(pins == ThreadPins::Never ? -1 : int(::syscall(SYS_pidfd_open, thread, PidfdThread)))
        , m_endedAlready(m_pidfd < 0 && errno == ESRCH && pins != ThreadPins::Never)
    {
    }
    ~ThreadPin()
    {
        if (m_pidfd >= 0)
            ::close(m_pidfd);
    }
    ThreadPin(const ThreadPin&) = delete;
    ThreadPin& operator=(const ThreadPin&) = delete;

    // Known to have ended; never, without a thread pidfd, once pinned.
    bool hasEnded() const { return m_endedAlready || (m_pidfd >= 0 && PidfdPollsEnded(m_pidfd)); }

private:
    int m_pidfd;
    bool m_endedAlready;
};

bool IsThreadOf(int processId, pid_t thread)
{
    // /proc/<pid>/task/<tid> only exists for a thread of that process; its
    // Tgid says so once more.
    const std::string path = "/proc/" + std::to_string(processId) + "/task/" + std::to_string(thread) + "/status";
    std::string status;
    return ReadFileStart(AT_FDCWD, path.c_str(), status, StatusStartLimit)
        && ParseStatusNumber(status, "Tgid") == processId;
}

bool IsReschedulablePolicy(int policy)
{
    return IsRealTimePolicy(unsigned(policy)) || unsigned(policy) == PolicyIdle;
}

// Both changes of one thread: 0, or the errno of the first the kernel
// refused. A thread that ends meanwhile needs none.
int SetThreadPriority(pid_t thread, ThreadPriority priority)
{
    int refused = 0;
    if (priority.normalPolicy) {
        const int policy = ::sched_getscheduler(thread);
        if (policy >= 0 && IsReschedulablePolicy(policy & ~SCHED_RESET_ON_FORK)) {
            const sched_param normal{};
            if (::sched_setscheduler(thread, SCHED_OTHER, &normal) != 0 && errno != ESRCH)
                refused = errno;
        }
    }
    if (::setpriority(PRIO_PROCESS, id_t(thread), priority.nice) != 0 && errno != ESRCH && refused == 0)
        refused = errno;
    return refused;
}

} // namespace

int SetThreadPriorities(const Pidfd& pidfd, int processId, const std::vector<long>& threadIds,
                        ThreadPriority priority, ThreadPins pins)
{
    int refused = 0;
    for (const long id : threadIds) {
        const auto thread = pid_t(id);
        const ThreadPin pin(thread, pins);
        // In this order: the id named a thread of the process while both
        // were still the ones the pin and the pidfd hold.
        if (!IsThreadOf(processId, thread))
            continue;
        if (pidfd.hasEnded())
            return ESRCH;
        if (pin.hasEnded())
            continue;
        if (const int error = SetThreadPriority(thread, priority); error != 0 && refused == 0)
            refused = error;
    }
    return pidfd.hasEnded() ? ESRCH : refused;
}

} // namespace platform::linux_backend
