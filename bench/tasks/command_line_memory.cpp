// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resident memory as processes with long command lines start:
//   command_line_memory <idle_processes program> <count> <KiB of arguments> [shown]
// Builds the window over the running system, on "Processos" (with the
// "Linha de comando" column shown when told), and rebuilds the list until
// its memory has settled; then starts <count> idle processes whose command
// lines hold that many KiB of arguments each (bench/tasks/idle_processes,
// whose forked children share its arguments), rebuilds the list as often
// again, and prints the program's Rss and Pss (/proc/self/smaps_rollup)
// before and after, in MB, on one line. bench/tasks/command_line_memory.sh
// runs it in a pid namespace of its own.

#include "OwnFootprint.h"

#include "platform/linux/LinuxServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A few rebuilds and the paints after them: what a user's minute on the tab
// does.
void Rebuild(frmMain& window)
{
    for (int round = 0; round < 5; ++round) {
        window.Tasks().ListTasks();
        QApplication::processEvents();
    }
}

// Starts the idle processes and waits until they all run: their "ready"
// line. The id of their parent, which ends them.
pid_t StartIdleProcesses(const char* program, const std::string& count, std::size_t argumentKb)
{
    // Arguments of at most 64 KiB each: the kernel takes none of 128 KiB or more.
    std::vector<std::string> texts{program, count};
    for (std::size_t left = argumentKb * 1024; left > 0;) {
        const std::size_t length = std::min<std::size_t>(left, 64 * 1024);
        texts.emplace_back(length - 1, 'a');
        left -= length;
    }
    std::vector<char*> arguments;
    for (std::string& text : texts)
        arguments.push_back(text.data());
    arguments.push_back(nullptr);
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    pid_t parent = -1;
    const int spawned = posix_spawn(&parent, program, &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    char line[64] = {};
    const bool started = spawned == 0 && ::read(ready[0], line, sizeof line - 1) > 0;
    ::close(ready[0]);
    return started ? parent : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <idle_processes> <count> <KiB of arguments> [shown]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool shown = argc > 4 && std::string(argv[4]) == "shown";

    platform::LinuxServices services;
    frmMain window(services);
    window.Timer1->stop();
    window.Timer2->stop();
    window.Show();
    window.SSTab1->setTab(1);
    if (shown)
        window.Tasks().mnuColumn_Click(4);
    Rebuild(window);
    const OwnFootprint before = MeasureOwnFootprint();

    const pid_t idle = StartIdleProcesses(argv[1], argv[2], std::size_t(std::strtoul(argv[3], nullptr, 10)));
    if (idle < 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 1;
    }
    Rebuild(window);
    const OwnFootprint after = MeasureOwnFootprint();
    const int listed = window.lstTasks->rowCount() - 1;
    ::kill(idle, SIGTERM);
    ::waitpid(idle, nullptr, 0);

    std::printf("%d %.1f %.1f %.1f %.1f\n", listed, before.rssKb / 1024.0, after.rssKb / 1024.0, before.pssKb / 1024.0,
                after.pssKb / 1024.0);
    return 0;
}
