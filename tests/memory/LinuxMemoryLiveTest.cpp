// The Linux memory status and CPU times against the running system: the
// figures agree with what the kernel reports when read independently, and
// the CPU load rises while every processor is kept busy.

#include "memory/CpuLoadSampler.h"
#include "platform/linux/LinuxMemory.h"

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
    std::map<std::string, ULONGLONG> fields;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string key;
        ULONGLONG value = 0;
        if (words >> key >> value && key.ends_with(':'))
            fields[key.substr(0, key.size() - 1)] = value;
    }
    return fields;
}

// Figures that move while the test runs may differ by this much.
constexpr ULONGLONG Slack = 256ULL << 20;

void ExpectNear(ULONGLONG actual, ULONGLONG expected, const char* what)
{
    const ULONGLONG difference = actual > expected ? actual - expected : expected - actual;
    EXPECT_LE(difference, Slack) << what << ": " << actual << " against " << expected;
}

TEST(LinuxMemoryLive, FiguresAgreeWithProcMeminfo)
{
    platform::MEMORYSTATUS status;
    platform::linux_backend::LinuxMemory().GlobalMemoryStatus(status);
    auto meminfo = KilobyteFields("/proc/meminfo");
    const auto self = KilobyteFields("/proc/self/status");
    ASSERT_GT(meminfo["MemTotal"], 0u);

    const ULONGLONG total = meminfo["MemTotal"] * 1024;
    EXPECT_EQ(status.dwLength, sizeof(status));
    EXPECT_EQ(status.dwTotalPhys, total);
    const ULONGLONG available = meminfo.contains("MemAvailable") ? meminfo["MemAvailable"] * 1024
                                                                  : meminfo["MemFree"] * 1024;
    ExpectNear(status.dwAvailPhys, available, "available physical memory");
    const double inUse = double(total - available) / double(total) * 100.0;
    EXPECT_NEAR(double(status.dwMemoryLoad), inUse, 2.0);

    EXPECT_EQ(status.dwTotalPageFile, total + meminfo["SwapTotal"] * 1024);
    const ULONGLONG committed = meminfo["Committed_AS"] * 1024;
    ExpectNear(status.dwAvailPageFile, status.dwTotalPageFile > committed ? status.dwTotalPageFile - committed : 0,
               "available commit");

    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
#if defined(__x86_64__)
    if (limit.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(status.dwTotalVirtual, 0x7FFFFFFFF000u);
    }
#endif
    if (limit.rlim_cur != RLIM_INFINITY) {
        EXPECT_LE(status.dwTotalVirtual, ULONGLONG(limit.rlim_cur));
    }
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
    ULONGLONG fields[8] = {};
    stat >> label;
    for (ULONGLONG& field : fields)
        stat >> field;
    ASSERT_EQ(label, "cpu");
    const ULONGLONG ticksPerSecond = ULONGLONG(sysconf(_SC_CLK_TCK));
    const auto inTicks = [ticksPerSecond](const platform::FILETIME& time) {
        return time.ticks * ticksPerSecond / 10'000'000;
    };
    // Idle is idle plus iowait; the two readings are moments apart, during
    // which every processor may add up to a few ticks.
    const ULONGLONG moments = 10 * ULONGLONG(std::thread::hardware_concurrency());
    EXPECT_NEAR(double(inTicks(idle)), double(fields[3] + fields[4]), double(moments));
    EXPECT_NEAR(double(inTicks(user)), double(fields[0] + fields[1]), double(moments));
    EXPECT_NEAR(double(inTicks(kernel)),
                double(fields[2] + fields[5] + fields[6] + fields[7] + fields[3] + fields[4]), double(moments));
    EXPECT_GE(kernel.ticks, idle.ticks);

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    platform::FILETIME idle2, kernel2, user2;
    ASSERT_NE(memory.GetSystemTimes(idle2, kernel2, user2), 0);
    EXPECT_GE(kernel2.ticks + user2.ticks, kernel.ticks + user.ticks);
}

// Child processes that each keep one processor busy, ended by their ids
// when the test is done with them.
class BusyChildren {
public:
    explicit BusyChildren(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                // Should the test die first, the child goes with it.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned spin = 0;
                for (;;) {
                    const unsigned value = spin;
                    spin = value + 1;
                }
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~BusyChildren()
    {
        for (const pid_t child : m_children)
            kill(child, SIGKILL);
        for (const pid_t child : m_children)
            waitpid(child, nullptr, 0);
    }
    std::size_t size() const { return m_children.size(); }

private:
    std::vector<pid_t> m_children;
};

int ProcessorsOnline()
{
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}

// Lets the test's children run on every processor the system lets them
// reach: an affinity handed down (taskset) is widened for as long as it
// lives; a container's cpuset still keeps them to its own. The load the
// system reports can then only reach that share of its processors.
class EveryReachableProcessor {
public:
    EveryReachableProcessor()
    {
        sched_getaffinity(0, sizeof m_handedDown, &m_handedDown);
        cpu_set_t every;
        CPU_ZERO(&every);
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            CPU_SET(processor, &every);
        sched_setaffinity(0, sizeof every, &every);
    }
    ~EveryReachableProcessor() { sched_setaffinity(0, sizeof m_handedDown, &m_handedDown); }
    int count() const
    {
        cpu_set_t reachable;
        return sched_getaffinity(0, sizeof reachable, &reachable) == 0 ? CPU_COUNT(&reachable) : 1;
    }

private:
    cpu_set_t m_handedDown;
};

TEST(LinuxMemoryLive, CpuLoadRisesAboveHalfWhileEveryProcessorIsBusy)
{
    platform::linux_backend::LinuxMemory memory;
    const auto sample = [&memory] {
        platform::FILETIME idle, kernel, user;
        EXPECT_NE(memory.GetSystemTimes(idle, kernel, user), 0);
        return CpuTimesSample{idle.ticks, kernel.ticks, user.ticks};
    };

    const EveryReachableProcessor processors;
    BusyChildren busy(ProcessorsOnline());
    ASSERT_EQ(busy.size(), std::size_t(ProcessorsOnline()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // let them start
    CpuLoadSampler sampler;
    EXPECT_EQ(sampler.Take(sample()), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_GT(sampler.Take(sample()), 50 * std::min(processors.count(), ProcessorsOnline()) / ProcessorsOnline())
        << processors.count() << " of " << ProcessorsOnline() << " processors reachable";
}

} // namespace
