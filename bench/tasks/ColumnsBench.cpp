// SPDX-License-Identifier: GPL-3.0-or-later
// The "Processos" tab over the running system with no optional column and
// with all four shown: the CPU time of a rebuild and of the repaint that
// shows it (the process's CPU time, every thread's), how long the rebuild
// holds the user-interface thread when it takes its snapshot there, and how
// long it holds it at most when the snapshot is taken on the worker thread,
// as the ten-second rebuild does. bench/tasks/columns_cost.sh runs it in a
// private pid namespace filled to a given number of processes.

#include "platform/linux/LinuxServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The longest time one turn of the event loop holds the thread while a
// rebuild takes its snapshot on the worker thread and hands it over: the
// filling of the rows, and the repaint that follows in a turn of its own.
double LongestTurnOfABackgroundRebuild(frmMain& window)
{
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    window.Tasks().ListTasksInBackground([] { return true; });
    for (bool last = false; !last;) {
        last = !window.Tasks().RebuildComing();
        const auto start = Clock::now();
        QApplication::processEvents();
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
}

void ProcessesTab(benchmark::State& state)
{
    platform::LinuxServices services;
    frmMain window(services);
    window.Show();
    window.SSTab1->setTab(1);
    // Only the rebuilds measured run: no tick, no timed rebuild between them.
    window.Timer1->stop();
    window.Timer2->stop();
    // range(0): the columns shown, one bit per menu entry (1 "CPU" to 8
    // "Linha de comando").
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        if (state.range(0) & (1 << (index - 1)))
            window.Tasks().mnuColumn_Click(index);
    // Past the second rebuild that showing "CPU" asks for, so that every
    // measured rebuild has a share to work out.
    Wait(1200);
    window.Tasks().ListTasks();
    QApplication::processEvents();

    double heldSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.Tasks().ListTasks();
        heldSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QApplication::processEvents();
    }
    state.counters["processes"] = double(window.lstTasks->rowCount() - 1);
    state.counters["rebuild_ms"] = benchmark::Counter(1000 * heldSeconds, benchmark::Counter::kAvgIterations);
    std::vector<double> turns;
    for (int rebuild = 0; rebuild < 5; ++rebuild)
        turns.push_back(LongestTurnOfABackgroundRebuild(window));
    std::nth_element(turns.begin(), turns.begin() + 2, turns.end());
    state.counters["background_ui_ms"] = 1000 * turns[2];
}
BENCHMARK(ProcessesTab)->ArgName("columns")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
