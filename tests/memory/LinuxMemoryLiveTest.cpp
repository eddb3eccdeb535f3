// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux memory status and CPU times against the running system: the
// figures agree with what the kernel reports when read independently.

#include "platform/linux/LinuxMemory.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::ULONGLONG;

// "Key: value kB" lines of a /proc file, read with the standard library.
std::map<std::string, ULONGLONG> KilobyteFields(const char* path)
{
    // Stays empty when the file can't be opened, so callers have to check for a key they depend
    // on.
    std::map<std::string, ULONGLONG> fields;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string key;
        ULONGLONG value = 0;
        // "MemTotal: 1000 kB" gives MemTotal = 1000. The unit is left unread, so callers multiply
        // by 1024 themselves. Lines whose value is not a number, such as the process name in
        // /proc/self/status, fail the extraction and are skipped.
        if (words >> key >> value && key.ends_with(':'))
            fields[key.substr(0, key.size() - 1)] = value;
    }
    return fields;
}

// Figures that move while the test runs may differ by this much.
constexpr ULONGLONG Slack = 256ULL << 20;

void ExpectNear(ULONGLONG actual, ULONGLONG expected, const char* what)
{
    // The values are unsigned, so the smaller is taken from the larger; the other way round the
    // difference would wrap to a huge number.
    const ULONGLONG difference = actual > expected ? actual - expected : expected - actual;
    EXPECT_LE(difference, Slack) << what << ": " << actual << " against " << expected;
}

TEST(LinuxMemoryLive, FiguresAgreeWithProcMeminfo)
{
    platform::MEMORYSTATUS status;
    platform::linux_backend::LinuxMemory().GlobalMemoryStatus(status);
    auto meminfo = KilobyteFields("/proc/meminfo");
    const auto self = KilobyteFields("/proc/self/status");
    // Indexing the map gives 0 for a missing key, and the total is a divisor further down.
    ASSERT_GT(meminfo["MemTotal"], 0u);

    const ULONGLONG total = meminfo["MemTotal"] * 1024;
    EXPECT_EQ(status.dwLength, sizeof(status));
    EXPECT_EQ(status.dwTotalPhys, total);
    // Kernels without MemAvailable leave only the free memory to compare with.
    const ULONGLONG available = meminfo.contains("MemAvailable") ? meminfo["MemAvailable"] * 1024
                                                                  : meminfo["MemFree"] * 1024;
    ExpectNear(status.dwAvailPhys, available, "available physical memory");
    const double inUse = double(total - available) / double(total) * 100.0;
    EXPECT_NEAR(double(status.dwMemoryLoad), inUse, 2.0);

    EXPECT_EQ(status.dwTotalPageFile, total + meminfo["SwapTotal"] * 1024);
    const ULONGLONG committed = meminfo["Committed_AS"] * 1024;
    // With 1000 kB of memory, 500 kB of swap and 300 kB committed, 1200 kB remain. Linux may
    // promise more than it has, and the figure then stops at 0 instead of wrapping.
    ExpectNear(status.dwAvailPageFile, status.dwTotalPageFile > committed ? status.dwTotalPageFile - committed : 0,
               "available commit");

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
#if defined(__x86_64__)
    // The expected value is 2^47 less one page of 4096 bytes, the user address space of x86-64
    // with four-level page tables. It holds only where no limit on the address space narrows it.
    if (limit.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(status.dwTotalVirtual, 0x7FFFFFFFF000u);
    }
#endif
    if (limit.rlim_cur != RLIM_INFINITY) {
        EXPECT_LE(status.dwTotalVirtual, ULONGLONG(limit.rlim_cur));
    }
    // The map is const, so at() is used; a missing VmSize throws and fails the test instead of
    // counting as 0.
    const ULONGLONG vmSize = self.at("VmSize") * 1024;
    ExpectNear(status.dwAvailVirtual, status.dwTotalVirtual > vmSize ? status.dwTotalVirtual - vmSize : 0,
               "available address space");
}

TEST(LinuxMemoryLive, EachCallReadsTheFiguresAfresh)
{
    // One backend, two calls, an address-space reservation between them that
    // commits nothing: the second call sees the space gone.
    platform::linux_backend::LinuxMemory memory;
    platform::MEMORYSTATUS before, after;
    memory.GlobalMemoryStatus(before);
    // Four times the slack of 256 MiB: a backend that repeated its first figures would show a
    // difference of 0, which is 1 GiB off and fails.
    constexpr std::size_t Reserved = 1ULL << 30;
    void* reservation = mmap(nullptr, Reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reservation, MAP_FAILED);
    memory.GlobalMemoryStatus(after);
    munmap(reservation, Reserved);
    ExpectNear(before.dwAvailVirtual - after.dwAvailVirtual, Reserved, "address space reserved between calls");
}

TEST(LinuxMemoryLive, SystemTimesAgreeWithProcStatAndOnlyGrow)
{
    platform::linux_backend::LinuxMemory memory;
    platform::FILETIME idle, kernel, user;
    ASSERT_NE(memory.GetSystemTimes(idle, kernel, user), 0);

    std::ifstream stat("/proc/stat");
    std::string label;
    // In order: user, nice, system, idle, iowait, irq, softirq and steal. The guest columns that
    // follow are left out because user and nice already contain them.
    ULONGLONG fields[8] = {};
    stat >> label;
    for (ULONGLONG& field : fields)
        stat >> field;
    ASSERT_EQ(label, "cpu");
    const ULONGLONG ticksPerSecond = ULONGLONG(sysconf(_SC_CLK_TCK));
    const auto inTicks = [ticksPerSecond](const platform::FILETIME& time) {
        // FILETIME counts units of 100 ns, 10,000,000 to the second. At 100 ticks a second,
        // 25,000,000 units are 250 ticks.
        return time.ticks * ticksPerSecond / 10'000'000;
    };
    // Idle is idle plus iowait; the two readings are moments apart, during
    // which every processor may add up to a few ticks.
    const ULONGLONG moments = 10 * ULONGLONG(std::thread::hardware_concurrency());
    EXPECT_NEAR(double(inTicks(idle)), double(fields[3] + fields[4]), double(moments));
    EXPECT_NEAR(double(inTicks(user)), double(fields[0] + fields[1]), double(moments));
    // Kernel time includes the idle time, as in the Win32 call of this name, so idle and iowait
    // are added to it here and it can never be below idle.
    EXPECT_NEAR(double(inTicks(kernel)),
                double(fields[2] + fields[5] + fields[6] + fields[7] + fields[3] + fields[4]), double(moments));
    EXPECT_GE(kernel.ticks, idle.ticks);

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    platform::FILETIME idle2, kernel2, user2;
    ASSERT_NE(memory.GetSystemTimes(idle2, kernel2, user2), 0);
    // Kernel plus user covers busy and idle time together, so the sum should not fall whatever the
    // machine was doing meanwhile.
    EXPECT_GE(kernel2.ticks + user2.ticks, kernel.ticks + user.ticks);
}

} // namespace
