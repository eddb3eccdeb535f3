// SPDX-License-Identifier: GPL-3.0-or-later
// The task list's rebuild over many scripted processes, the live snapshot
// of /proc, and the bare walk of /proc that is its floor.

#include "ScriptedProcesses.h"

#include "platform/linux/LinuxProcesses.h"
#include "platform/linux/OpenFileLimit.h"
#include "platform/linux/ProcFiles.h"
#include "platform/toolkit/FilterStrip.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"
#include "tasks/ProcessColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The window shown on "Processos" over count scripted processes; with a
// command line length, each process has one that long and the "Linha de
// comando" column shows it.
struct ProcessesTab {
    explicit ProcessesTab(int count, int commandLineLength = 0)
        : services(count, commandLineLength)
        , window(services)
    {
        window.Show();
        window.SSTab1->setTab(1);
        if (commandLineLength > 0) {
            window.Tasks().mnuColumn_Click(commandLineMenuIndex());
            // The rows with their command lines, read on the worker.
            while (window.Tasks().RebuildComing())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QApplication::processEvents();
    }
    static int commandLineMenuIndex()
    {
        const auto& columns = tasks::OptionalColumns();
        const auto found = std::find_if(columns.begin(), columns.end(), [](const tasks::OptionalColumnLook& look) {
            return look.which == tasks::OptionalColumn::CommandLine;
        });
        return int(found - columns.begin()) + 1;
    }
    ScriptedProcesses services;
    frmMain window;
};

// sortColumn: the header clicked first, -1 for none.
void RebuildTaskList(benchmark::State& state, int sortColumn)
{
    ProcessesTab tab(int(state.range(0)));
    frmMain& window = tab.window;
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

// A keystroke in the task list's filter, with the repaint it leads to: what
// holds the window's thread from the key to the list on screen. The rows
// are filtered again; no snapshot is taken. Every process is named
// "worker" and five digits from 00000: after "worker0", the keys type "123"
// and take it back, so the rows shown go from all to a tenth, a hundredth,
// a thousandth and back.
void FilterKeystroke(benchmark::State& state)
{
    ProcessesTab tab(int(state.range(0)), int(state.range(1)));
    frmMain& window = tab.window;
    QTest::keyClick(window.lstTasks, Qt::Key_W);
    QTest::keyClicks(window.txtFilter, QStringLiteral("orker0"));
    QApplication::processEvents();
    const std::array<Qt::Key, 6> keys{Qt::Key_1,         Qt::Key_2,         Qt::Key_3,
                                      Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace};
    std::size_t next = 0;
    int fewestRows = window.lstTasks->rowCount();
    for (auto _ : state) {
        QTest::keyClick(window.txtFilter, keys[next]);
        QApplication::processEvents();
        next = (next + 1) % keys.size();
        fewestRows = std::min(fewestRows, window.lstTasks->rowCount());
    }
    // The empty row included.
    state.counters["fewest_rows"] = double(fewestRows);
}
// Without command lines, and with "Linha de comando" shown and every
// process's command line as long as the column keeps (1 024 units).
BENCHMARK(FilterKeystroke)->Args({10000, 0})->Args({10000, 256})->Args({10000, int(platform::COMMAND_LINE_KEPT_LENGTH)})->Unit(benchmark::kMillisecond);

// The first key typed on the list: the strip opens and every row's
// searched text is folded once, then the rows are filtered.
void FilterFirstKeystroke(benchmark::State& state)
{
    ProcessesTab tab(int(state.range(0)), int(state.range(1)));
    frmMain& window = tab.window;
    for (auto _ : state) {
        window.lstTasks->setFocus();
        QTest::keyClick(window.lstTasks, Qt::Key_9);
        QApplication::processEvents();
        state.PauseTiming();
        QTest::keyClick(window.txtFilter, Qt::Key_Escape);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(FilterFirstKeystroke)->Args({10000, 0})->Args({10000, 256})->Args({10000, int(platform::COMMAND_LINE_KEPT_LENGTH)})->Unit(benchmark::kMillisecond);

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
