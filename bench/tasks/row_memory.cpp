// SPDX-License-Identifier: GPL-3.0-or-later
// The program's memory on "Processos" over the running system:
//   row_memory [shown]
// Builds the window, shows "Processos" (and, when told, the four optional
// columns, one after the other from the header's menu, as a user does),
// rebuilds the list a few times on this thread and a few times on the
// worker thread, as the ten-second rebuild does, then prints on one line
// the rows listed and the program's Rss, Pss and anonymous memory (its heap
// and stacks, which no other program's use of the same libraries moves;
// /proc/self/smaps_rollup) in kB, on
// "Processos" and then on "Memória", a moment after it is shown.
// bench/tasks/row_memory.sh runs it in pid namespaces filled to several
// process counts and prints what each listed process adds.

#include "OwnFootprint.h"

#include "platform/linux/LinuxServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"
#include "tasks/CpuUsage.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// What a user's minute on the tab does: rebuilds, each followed by its
// paint, most of them read on the worker thread. Those come a little more
// than a second apart, as far as the CPU shares compare (the program's are
// ten seconds apart): closer ones would keep the figures of every rebuild
// of the last second for the next share.
void Rebuild(frmMain& window)
{
    for (int round = 0; round < 3; ++round) {
        window.Tasks().ListTasks();
        QApplication::processEvents();
    }
    for (int round = 0; round < 5; ++round) {
        Wait(int(tasks::CpuUsage::MinimumInterval) + 100);
        window.Timer2_Timer();
        while (window.Tasks().RebuildComing())
            Wait(5);
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the application, as the program makes them.
    platform::LinuxServices services;
    QApplication application(argc, argv);
    const bool shown = argc > 1 && std::string(argv[1]) == "shown";

    frmMain window(services);
    // Only the rebuilds asked for run.
    window.Timer1->stop();
    window.Timer2->stop();
    window.Show();
    window.SSTab1->setTab(frmMain::ProcessesTab);
    QApplication::processEvents();
    if (shown) {
        for (int index = 1; index <= tasks::OptionalColumnCount; ++index) {
            window.Tasks().mnuColumn_Click(index);
            QApplication::processEvents();
        }
        // Past the second rebuild that showing "CPU" asks for.
        Wait(1200);
    }
    Rebuild(window);
    const OwnFootprint processes = MeasureOwnFootprint();
    const int listed = window.lstTasks->rowCount() - 1;

    // "Memória", the tab after "Processos".
    window.SSTab1->setTab(frmMain::ProcessesTab + 1);
    Wait(200);
    const OwnFootprint memory = MeasureOwnFootprint();

    std::printf("%d %ld %ld %ld %ld %ld %ld\n", listed, processes.rssKb, processes.pssKb, processes.anonymousKb,
                memory.rssKb, memory.pssKb, memory.anonymousKb);
    return 0;
}
