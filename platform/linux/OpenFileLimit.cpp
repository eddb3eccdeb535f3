// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/OpenFileLimit.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform::linux_backend {

namespace {

// The display connection, fonts, the files the ticker keeps open, and the
// files a snapshot reads.
constexpr std::size_t ProgramDescriptors = 256;

// The program's own descriptors, pidfds aside, are at most 27 while it runs
// on X11 with the accessibility bus (its connections, an eventfd per event
// loop, the files the ticker keeps open, a snapshot's; see
// docs/PERFORMANCE.md), and a command opens one more for a moment: the
// reserve leaves twice that at least, and no limit needs many times more.
constexpr std::size_t LeastReserve = 64;
constexpr std::size_t MostReserve = 512;

} // namespace

void RaiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

std::size_t OpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    return limit.rlim_cur == RLIM_INFINITY ? std::size_t(-1) : std::size_t(limit.rlim_cur);
}

void ReserveDescriptorTable(std::size_t descriptors)
{
    const std::size_t room = std::min(descriptors, OpenFileLimit());
    const int any = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (any < 0)
        return;
    // The lowest free descriptor at or above the last one the room holds:
    // the table grows to hold it, and keeps its size once it is closed.
    // Nothing open is touched.
    if (room > 0 && std::size_t(any) < room - 1) {
        const int highest = ::fcntl(any, F_DUPFD_CLOEXEC, int(std::min<std::size_t>(room - 1, 0x7fffffff)));
        if (highest >= 0)
            ::close(highest);
    }
    ::close(any);
}

std::size_t DescriptorsForTheProcessList()
{
    // The link count of /proc is the number of processes on the whole
    // system (every pid namespace's) and a few: one call, where walking the
    // directory costs more than a millisecond at a few hundred processes the
    // first time.
    struct stat proc {};
    const std::size_t processes = ::stat("/proc", &proc) == 0 ? std::size_t(proc.st_nlink) : 0;
    return 2 * processes + ProgramDescriptors;
}

std::size_t DescriptorsLeftToTheProgram(std::size_t limit)
{
    return std::clamp(limit / 8, LeastReserve, MostReserve);
}

} // namespace platform::linux_backend
