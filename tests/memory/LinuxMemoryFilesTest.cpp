// SPDX-License-Identifier: GPL-3.0-or-later
// The memory status and CPU times read from a scratch tree in place of /proc:
// its files are the ones read, and a FIFO or directory in their place reads
// as missing instead of stopping the program.

#include "platform/linux/LinuxMemory.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::linux_backend;
using namespace std::chrono_literals;

namespace {

TEST(LinuxMemoryFiles, ReadsTheFilesUnderItsRoot)
{
    ScratchTree tree;
    tree.file("proc/meminfo", "MemTotal: 1000 kB\nMemAvailable: 250 kB\nSwapTotal: 500 kB\nCommitted_AS: 300 kB\n");
    tree.file("proc/self/statm", "10 1 1 1 0 1 0\n");
    tree.file("proc/stat", "cpu  1 2 3 4 0 0 0 0 0 0\n");
    LinuxMemory memory(tree.root());

    MEMORYSTATUS status;
    memory.GlobalMemoryStatus(status);
    EXPECT_EQ(status.dwTotalPhys, 1000u * 1024);
    EXPECT_EQ(status.dwMemoryLoad, 75u);
    EXPECT_EQ(status.dwAvailPageFile, 1200u * 1024);
    FILETIME idle{}, kernel{}, user{};
    ASSERT_EQ(memory.GetSystemTimes(idle, kernel, user), 1);
    EXPECT_GT(idle.ticks, 0u);
}

TEST(LinuxMemoryFiles, AFifoOrDirectoryInPlaceOfAFileReadsAsMissing)
{
    ScratchTree tree;
    tree.fifo("proc/meminfo");
    tree.directory("proc/self/statm");
    tree.fifo("proc/stat");
    LinuxMemory memory(tree.root());

    MEMORYSTATUS status;
    BOOL timesRead = 1;
    ASSERT_TRUE(tree.finishesWithin(5s, [&] {
        memory.GlobalMemoryStatus(status);
        FILETIME idle{}, kernel{}, user{};
        timesRead = memory.GetSystemTimes(idle, kernel, user);
    })) << "a read blocked";
    EXPECT_EQ(status.dwTotalPhys, 0u);
    EXPECT_EQ(status.dwMemoryLoad, 0u);
    EXPECT_EQ(timesRead, 0);
}

} // namespace
