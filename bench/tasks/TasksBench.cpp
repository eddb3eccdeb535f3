// The task list's rebuild over many scripted processes, the live snapshot
// of /proc, and the bare walk of /proc that is its floor.

#include "ScriptedProcesses.h"

#include "platform/linux/LinuxProcesses.h"
#include "platform/linux/OpenFileLimit.h"
#include "platform/linux/ProcFiles.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// sortColumn: the header clicked first, -1 for none.
void RebuildTaskList(benchmark::State& state, int sortColumn)
{
    ScriptedProcesses services(int(state.range(0)));
    frmMain window(services);
    window.Show();
    window.SSTab1->setTab(1);
    if (sortColumn >= 0)
        emit window.lstTasks->header()->sectionClicked(sortColumn);
    QApplication::processEvents();
    for (auto _ : state) {
        window.Tasks().ListTasks();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ListTasksInSnapshotOrder(benchmark::State& state) { RebuildTaskList(state, -1); }
void ListTasksSortedByName(benchmark::State& state) { RebuildTaskList(state, 0); }
void ListTasksSortedById(benchmark::State& state) { RebuildTaskList(state, 2); }
BENCHMARK(ListTasksInSnapshotOrder)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListTasksSortedByName)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListTasksSortedById)->Arg(10000)->Unit(benchmark::kMillisecond);

// One snapshot of the running system, walked to its end; the number of
// processes it listed.
std::int64_t WalkLiveSnapshot(platform::linux_backend::LinuxProcesses& processes)
{
    const platform::HANDLE snapshot = processes.CreateToolhelp32Snapshot(platform::TH32CS_SNAPPROCESS, 0);
    platform::PROCESSENTRY32 entry{};
    entry.dwSize = platform::PROCESSENTRY32_SIZE;
    std::int64_t listed = 0;
    for (platform::BOOL found = processes.Process32First(snapshot, entry); found;
         found = processes.Process32Next(snapshot, entry))
        ++listed;
    processes.CloseHandle(snapshot);
    return listed;
}

// The snapshot of every rebuild: the processes were listed before. Besides
// the processes, the pidfds the listing keeps and every descriptor open.
void LiveSnapshot(benchmark::State& state)
{
    // As the program does at start, for a pidfd per process.
    platform::linux_backend::RaiseOpenFileLimit();
    platform::linux_backend::LinuxProcesses processes;
    WalkLiveSnapshot(processes);
    std::int64_t listed = 0;
    for (auto _ : state)
        listed = WalkLiveSnapshot(processes);
    state.counters["processes"] = double(listed);
    state.counters["pidfds"] = double(platform::linux_backend::Pidfd::openCount());
    state.counters["descriptors"] = double(platform::linux_backend::NumericEntries("/proc/self/fd").size());
}
BENCHMARK(LiveSnapshot)->Unit(benchmark::kMillisecond);

// The first snapshot, in which every process is new: its pidfd is opened
// and its command line read besides its stat.
void LiveFirstSnapshot(benchmark::State& state)
{
    platform::linux_backend::RaiseOpenFileLimit();
    std::int64_t listed = 0;
    for (auto _ : state) {
        platform::linux_backend::LinuxProcesses processes;
        listed = WalkLiveSnapshot(processes);
    }
    state.counters["processes"] = double(listed);
}
BENCHMARK(LiveFirstSnapshot)->Unit(benchmark::kMillisecond);

// The kernel's floor for a snapshot: the /proc entries listed, then every
// /proc/<id>/stat opened through the /proc descriptor, read and closed, with
// nothing parsed or kept. No snapshot of every process's stat costs less.
void BareStatWalk(benchmark::State& state)
{
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::array<char, 4096> buffer;
    std::int64_t read = 0;
    for (auto _ : state) {
        read = 0;
        for (const long processId : platform::linux_backend::NumericEntries(proc)) {
            const std::string path = std::to_string(processId) + "/stat";
            const int stat = ::openat(proc, path.c_str(), O_RDONLY | O_CLOEXEC);
            if (stat < 0)
                continue;
            if (::pread(stat, buffer.data(), buffer.size(), 0) > 0)
                ++read;
            ::close(stat);
        }
    }
    ::close(proc);
    state.counters["processes"] = double(read);
}
BENCHMARK(BareStatWalk)->Unit(benchmark::kMillisecond);

} // namespace
