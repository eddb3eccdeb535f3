// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU load rises while every processor the test may use is kept busy.
// It runs alone (RUN_SERIAL): beside other tests its children would share
// their processors with them, and the load the system reports is the whole
// system's.

#include "memory/CpuLoadSampler.h"
#include "platform/linux/LinuxMemory.h"
#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// User and system time a process has used, in clock ticks; 0 when unknown.
unsigned long long CpuTicksOf(pid_t process)
{
    using namespace platform::linux_backend;
    std::string stat;
    if (!ReadFileStart(AT_FDCWD, ("/proc/" + std::to_string(process) + "/stat").c_str(), stat, 4096))
        return 0;
    const std::optional<ProcStat> parsed = ParseProcStat(stat);
    return parsed ? parsed->userTime + parsed->systemTime : 0;
}

// How many processors' worth of time the cgroup CPU quotas of this process
// and of its ancestors allow (cgroup v2's cpu.max, v1's cpu.cfs_quota_us);
// INT_MAX where none is set or none can be read.
int ProcessorsTheQuotaAllows()
{
    double allowed = INT_MAX;
    const auto limitBy = [&allowed](double quota, double period) {
        if (quota > 0 && period > 0)
            allowed = std::min(allowed, std::ceil(quota / period));
    };
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        // "<id>:<controllers>:<path>"
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        const bool unified = controllers.empty();
        const bool cpuV1 = (',' + controllers + ',').find(",cpu,") != std::string::npos;
        if (!unified && !cpuV1)
            continue;
        const std::string root = unified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/cpu";
        for (;;) {
            const std::string folder = root + (path == "/" ? "" : path);
            if (unified) {
                std::ifstream max(folder + "/cpu.max");
                std::string quota;
                double period = 0;
                if (max >> quota >> period && quota != "max")
                    limitBy(std::stod(quota), period);
            } else {
                std::ifstream quotaFile(folder + "/cpu.cfs_quota_us");
                std::ifstream periodFile(folder + "/cpu.cfs_period_us");
                double quota = 0, period = 0;
                if (quotaFile >> quota && periodFile >> period)
                    limitBy(quota, period);
            }
            if (path.empty() || path == "/")
                break;
            const auto slash = path.rfind('/');
            path = slash == 0 ? std::string("/") : path.substr(0, slash);
        }
    }
    return allowed >= INT_MAX ? INT_MAX : int(allowed);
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

    // Whether every child has been given a processor by now: each has used
    // some CPU time, which /proc/<id>/stat counts. Waits up to 5 s.
    bool allRunning() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (const pid_t child : m_children) {
            while (CpuTicksOf(child) == 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }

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
    ASSERT_TRUE(busy.allRunning()) << "the busy children did not start within 5 s";
    CpuLoadSampler sampler;
    EXPECT_EQ(sampler.Take(sample()), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const int usable = std::min({processors.count(), ProcessorsOnline(), ProcessorsTheQuotaAllows()});
    EXPECT_GT(sampler.Take(sample()), 50 * usable / ProcessorsOnline())
        << usable << " of " << ProcessorsOnline() << " processors usable (" << processors.count()
        << " reachable, a quota of " << ProcessorsTheQuotaAllows() << ")";
}

} // namespace
