// Priority changes over the threads of a child process, from a listing that
// has gone stale: an id that now names a thread or process of another
// process is left alone, and nothing changes once the process has ended.

#include "ChildProcess.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ThreadPriorities.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

using namespace platform::linux_backend;

namespace {

std::vector<long> ThreadsOf(pid_t process)
{
    return NumericEntries(("/proc/" + std::to_string(process) + "/task").c_str());
}

// A pidfd of a child, closed with the holder.
class Pidfd {
public:
    explicit Pidfd(pid_t process)
        : m_fd(int(::syscall(SYS_pidfd_open, process, 0)))
    {
    }
    ~Pidfd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Pidfd(const Pidfd&) = delete;
    Pidfd& operator=(const Pidfd&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

constexpr ThreadPriority Idle{19, true};

TEST(ThreadPriorities, IdsThatNoLongerNameAThreadOfTheProcessAreLeftAlone)
{
    ChildProcess target(3);
    ChildProcess otherProcess(1);
    ChildProcess otherWithThreads(2);
    const long endedId = [] {
        ChildProcess ended(1);
        return long(ended.id());
    }();
    const std::vector<long> unchanged{NiceOfEachThread(otherProcess.id())};
    const std::vector<long> unchangedThreads{NiceOfEachThread(otherWithThreads.id())};

    // The listing as it might read after target's threads ended and their
    // ids went to others: a process, a thread of another process, a free id.
    std::vector<long> listing = ThreadsOf(target.id());
    ASSERT_EQ(listing.size(), 3u);
    listing.push_back(otherProcess.id());
    for (const long thread : ThreadsOf(otherWithThreads.id()))
        if (thread != otherWithThreads.id())
            listing.push_back(thread);
    listing.push_back(endedId);

    const Pidfd pidfd(target.id());
    EXPECT_EQ(SetThreadPriorities(target.id(), pidfd.fd(), listing, Idle), 0);
    EXPECT_EQ(NiceOfEachThread(target.id()), std::vector<long>(3, 19));
    EXPECT_EQ(NiceOfEachThread(otherProcess.id()), unchanged);
    EXPECT_EQ(NiceOfEachThread(otherWithThreads.id()), unchangedThreads);
}

TEST(ThreadPriorities, NothingChangesOnceTheProcessHasEnded)
{
    auto target = std::make_unique<ChildProcess>(1);
    const pid_t id = target->id();
    const Pidfd pidfd(id);
    ASSERT_GE(pidfd.fd(), 0);
    const std::vector<long> listing = ThreadsOf(id);
    target.reset();
    EXPECT_EQ(SetThreadPriorities(id, pidfd.fd(), listing, Idle), ESRCH);

    // A process that took the id has a thread of that id in a process of
    // that id: only the pidfd tells it from the one that ended.
    const std::unique_ptr<ChildProcess> replacement = ChildWithId(id);
    if (!replacement)
        GTEST_SKIP() << "cannot make the kernel reuse an id (needs root)";
    const std::vector<long> before = NiceOfEachThread(id);
    EXPECT_EQ(SetThreadPriorities(id, pidfd.fd(), listing, Idle), ESRCH);
    EXPECT_EQ(NiceOfEachThread(id), before);
}

} // namespace
