// SPDX-License-Identifier: GPL-3.0-or-later
// Priority changes over the threads of a child process, from a listing that
// has gone stale: an id that now names a thread or process of another
// process is left alone, and nothing changes once the process has ended.

#include "ChildProcess.h"
#include "PidNamespace.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ThreadPriorities.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <unistd.h>

using namespace platform::linux_backend;

namespace {

std::vector<long> ThreadsOf(pid_t process)
{
    return NumericEntries(("/proc/" + std::to_string(process) + "/task").c_str());
}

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

    const Pidfd pidfd = Pidfd::Open(target.id());
    EXPECT_EQ(SetThreadPriorities(pidfd, target.id(), listing, Idle), 0);
    EXPECT_EQ(NiceOfEachThread(target.id()), std::vector<long>(3, 19));
    EXPECT_EQ(NiceOfEachThread(otherProcess.id()), unchanged);
    EXPECT_EQ(NiceOfEachThread(otherWithThreads.id()), unchangedThreads);
}

TEST(ThreadPriorities, NothingChangesOnceTheProcessHasEnded)
{
    for (const ThreadPins pins : {ThreadPins::WhereTheKernelHasThem, ThreadPins::Never}) {
        SCOPED_TRACE(pins == ThreadPins::Never ? "without thread pins" : "with thread pins");
        // The replacement's id is set in a pid namespace of the test's own.
        InPidNamespace([pins] {
            auto target = std::make_unique<ChildProcess>(1);
            const pid_t id = target->id();
            const Pidfd pidfd = Pidfd::Open(id);
            ASSERT_TRUE(pidfd.isOpen());
            const std::vector<long> listing = ThreadsOf(id);
            target.reset();
            EXPECT_EQ(SetThreadPriorities(pidfd, id, listing, Idle, pins), ESRCH);

            // A process that took the id has a thread of that id in a process
            // of that id: only the pidfd tells it from the one that ended.
            const std::unique_ptr<ChildProcess> replacement = ChildWithId(id);
            ASSERT_TRUE(replacement);
            const std::vector<long> before = NiceOfEachThread(id);
            EXPECT_EQ(SetThreadPriorities(pidfd, id, listing, Idle, pins), ESRCH);
            EXPECT_EQ(NiceOfEachThread(id), before);
        });
    }
}

} // namespace
