// The task list and its commands over the running system, on child
// processes the tests start and end themselves.

#include "ChildProcess.h"

#include "platform/linux/LinuxProcesses.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/ProcParsing.h"
#include "platform/linux/ProcessIdentity.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

class LiveTaskList : public ::testing::Test {
protected:
    QTreeWidgetItem* rowOf(pid_t process)
    {
        window.Tasks().ListTasks();
        QApplication::processEvents();
        const QList<QTreeWidgetItem*> rows =
            window.lstTasks->findItems(QString::number(process), Qt::MatchExactly, 2);
        return rows.size() == 1 ? rows.first() : nullptr;
    }
    void select(pid_t process)
    {
        QTreeWidgetItem* row = rowOf(process);
        ASSERT_TRUE(row);
        window.lstTasks->selectRow(row);
    }

    LinuxServices services;
    frmMain window{services};
};

TEST_F(LiveTaskList, AChildIsListedWithItsIdNameAndThreads)
{
    ChildProcess child(4);
    const QTreeWidgetItem* row = rowOf(child.id());
    ASSERT_TRUE(row);
    // The kernel cuts the name at 15 bytes; the command line gives it whole.
    EXPECT_EQ(row->text(0), "tasks_test_child");
    EXPECT_EQ(row->text(3), "4");
    EXPECT_GT(window.lblProcesses->text().toInt(), 1);
    EXPECT_EQ(window.lblProcesses->text().toInt(), window.lstTasks->topLevelItemCount() - 1);
}

TEST_F(LiveTaskList, IdleGivesEveryThreadNiceNineteen)
{
    ChildProcess child(4);
    select(child.id());
    window.mnuPriority[4]->trigger();

    EXPECT_EQ(NiceOfEachThread(child.id()), std::vector<long>(4, 19));
    EXPECT_EQ(rowOf(child.id())->text(1), "Idle");

    // Raising a priority needs the right to, which root has.
    if (geteuid() == 0) {
        select(child.id());
        window.mnuPriority[2]->trigger();
        EXPECT_EQ(NiceOfEachThread(child.id()), std::vector<long>(4, -10));
        EXPECT_EQ(rowOf(child.id())->text(1), "High");
    }
}

TEST_F(LiveTaskList, EndTaskEndsTheChild)
{
    ChildProcess child(2);
    select(child.id());
    window.mnuEndProcess->trigger();

    const std::optional<int> status = child.waitForEnd(5s);
    ASSERT_TRUE(status) << "the child still runs";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
    EXPECT_FALSE(rowOf(child.id()));
}

TEST(LiveProcesses, IdsOfZeroAndBelowAreNeverOpened)
{
    linux_backend::LinuxProcesses processes;
    for (DWORD id : {0u, 0xFFFFFFFFu, 0x80000000u})
        EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, id), 0) << id;
}

// Makes a snapshot the shown one, as the task list does: its walk begins.
void Show(linux_backend::LinuxProcesses& processes, HANDLE snapshot)
{
    PROCESSENTRY32 entry{};
    entry.dwSize = PROCESSENTRY32_SIZE;
    processes.Process32First(snapshot, entry);
}

// A snapshot taken and shown.
void TakeSnapshot(linux_backend::LinuxProcesses& processes)
{
    const HANDLE snapshot = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    Show(processes, snapshot);
    processes.CloseHandle(snapshot);
}

TEST(LiveProcesses, TerminateAccessAloneCannotQueryTheExitCode)
{
    ChildProcess child(1);
    linux_backend::LinuxProcesses processes;
    TakeSnapshot(processes);
    const HANDLE terminateOnly = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(child.id()));
    ASSERT_NE(terminateOnly, 0);
    DWORD exitCode = 0;
    EXPECT_EQ(processes.GetExitCodeProcess(terminateOnly, exitCode), 0);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(processes.SetPriorityClass(terminateOnly, IDLE_PRIORITY_CLASS), 0);
    EXPECT_EQ(processes.CloseHandle(terminateOnly), 1);
    EXPECT_EQ(processes.CloseHandle(terminateOnly), 0);

    const HANDLE query = processes.OpenProcess(PROCESS_QUERY_INFORMATION, 0, DWORD(child.id()));
    EXPECT_EQ(processes.GetExitCodeProcess(query, exitCode), 1);
    EXPECT_EQ(exitCode, 259u) << "a running process reports that it still runs";
    EXPECT_EQ(processes.TerminateProcess(query, 0), 0) << "no terminate access";
    EXPECT_TRUE(child.isRunning());
    processes.CloseHandle(query);
}

bool Opens(linux_backend::LinuxProcesses& processes, pid_t id)
{
    const HANDLE opened = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(id));
    processes.CloseHandle(opened);
    return opened != 0;
}

TEST(LiveProcesses, OnlyIdsOfTheShownSnapshotOpen)
{
    linux_backend::LinuxProcesses processes;
    ChildProcess child(1);
    EXPECT_FALSE(Opens(processes, child.id())) << "before any snapshot";
    TakeSnapshot(processes);
    ChildProcess later(1);
    EXPECT_FALSE(Opens(processes, later.id())) << "started after the snapshot";

    // Taken, as on the worker thread, but not shown yet: nothing changes.
    const HANDLE taken = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    EXPECT_FALSE(Opens(processes, later.id())) << "listed only by a snapshot not shown";
    EXPECT_TRUE(Opens(processes, child.id()));

    Show(processes, taken);
    processes.CloseHandle(taken);
    for (const pid_t id : {child.id(), later.id()})
        EXPECT_TRUE(Opens(processes, id)) << id << ", after the snapshot's handle was closed";
}

TEST(LiveProcesses, SnapshotsTakenOnAnotherThreadLeaveTheCommandsSound)
{
    // The worker thread takes snapshots while this thread shows them and
    // opens and closes handles, as the window does.
    linux_backend::LinuxProcesses processes;
    ChildProcess child(1);
    TakeSnapshot(processes);
    std::mutex takenMutex;
    std::vector<HANDLE> taken;
    std::atomic<bool> workerDone = false;
    std::thread worker([&] {
        for (int round = 0; round < 30; ++round) {
            const HANDLE snapshot = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
            const std::lock_guard lock(takenMutex);
            taken.push_back(snapshot);
        }
        workerDone = true;
    });
    std::vector<HANDLE> handles;
    bool everyOpenSucceeded = true;
    for (bool last = false; !last;) {
        last = workerDone;
        const HANDLE process = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(child.id()));
        everyOpenSucceeded = everyOpenSucceeded && process != 0;
        handles.push_back(process);
        processes.CloseHandle(process);
        const std::lock_guard lock(takenMutex);
        for (const HANDLE snapshot : std::exchange(taken, {})) {
            handles.push_back(snapshot);
            Show(processes, snapshot);
            processes.CloseHandle(snapshot);
        }
    }
    worker.join();
    EXPECT_TRUE(everyOpenSucceeded) << "the child is listed by every snapshot";
    EXPECT_EQ(std::set<HANDLE>(handles.begin(), handles.end()).size(), handles.size())
        << "every handle is one of its own";
    EXPECT_GE(handles.size(), 30u + 30u);
    EXPECT_TRUE(child.isRunning());
}

// The name the snapshot lists for a process, or none when it is not listed.
std::optional<std::string> ListedNameOf(linux_backend::LinuxProcesses& processes, pid_t process)
{
    const HANDLE snapshot = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = PROCESSENTRY32_SIZE;
    std::optional<std::string> name;
    for (BOOL found = processes.Process32First(snapshot, entry); found; found = processes.Process32Next(snapshot, entry))
        if (entry.th32ProcessID == DWORD(process))
            name = entry.szExeFile;
    processes.CloseHandle(snapshot);
    return name;
}

TEST(LiveProcesses, APreparedFirstSnapshotListsAndGuardsAsAnyOther)
{
    ChildProcess before(1);
    linux_backend::LinuxProcesses processes;
    processes.PrepareFirstSnapshot();
    ChildProcess after(1);
    EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(before.id())), 0) << "before any snapshot";

    for (const pid_t id : {before.id(), after.id()})
        EXPECT_EQ(ListedNameOf(processes, id), "tasks_test_child") << id;
    for (const pid_t id : {before.id(), after.id()}) {
        const HANDLE opened = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(id));
        EXPECT_NE(opened, 0) << id;
        processes.CloseHandle(opened);
    }
}

TEST(LiveProcesses, AListedProcessThatEndedIsRefused)
{
    linux_backend::LinuxProcesses processes;
    ChildProcess child(1);
    TakeSnapshot(processes);
    child.end();
    EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(child.id())), 0);
}

unsigned long long StartTimeOf(pid_t process)
{
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<linux_backend::ProcStat> stat = linux_backend::ParseProcStat(line);
    return stat ? stat->startTime : 0;
}

bool PidfdsHaveIdentities()
{
    const int pidfd = linux_backend::OpenPidfd(getpid());
    const bool unique = pidfd >= 0 && linux_backend::PidfdIdentity(pidfd) != 0;
    if (pidfd >= 0)
        close(pidfd);
    return unique;
}

// A child that only waits to be killed, started at the beginning of a clock
// tick (the unit of start times), so that a process started within a few
// milliseconds after it has the same start time.
pid_t IdleChildAtStartOfTick()
{
    const long TickNanoseconds = 1'000'000'000 / sysconf(_SC_CLK_TCK);
    timespec now{};
    do
        clock_gettime(CLOCK_BOOTTIME, &now);
    while (now.tv_nsec % TickNanoseconds > TickNanoseconds / 10);
    const pid_t child = fork();
    if (child == 0)
        for (;;)
            pause();
    return child;
}

void EndIdleChild(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST(LiveProcesses, AReplacementWithTheSameStartTimeIsRefused)
{
    if (!PidfdsHaveIdentities())
        GTEST_SKIP() << "this kernel gives pidfds no identity of their own (Linux 6.9 and later do)";
    linux_backend::LinuxProcesses processes;
    TakeSnapshot(processes); // so that the next snapshots read only new processes whole
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t id = IdleChildAtStartOfTick();
        ASSERT_GT(id, 0);
        const unsigned long long startTime = StartTimeOf(id);
        TakeSnapshot(processes);
        EndIdleChild(id);
        const std::unique_ptr<ChildProcess> replacement = ChildWithId(id);
        if (!replacement)
            GTEST_SKIP() << "cannot make the kernel reuse an id (needs root)";
        if (StartTimeOf(id) != startTime)
            continue; // a tick went by: try again
        EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(id)), 0);
        EXPECT_TRUE(replacement->isRunning());
        return;
    }
    FAIL() << "no replacement started within its former owner's tick in 20 tries";
}

TEST(LiveProcesses, AnIdWhoseProcessWasReplacedIsRefused)
{
    linux_backend::LinuxProcesses processes;
    auto listed = std::make_unique<ChildProcess>(1);
    const pid_t id = listed->id();
    TakeSnapshot(processes);
    listed.reset();
    // Start times count in clock ticks: let the next process start later.
    std::this_thread::sleep_for(50ms);
    const std::unique_ptr<ChildProcess> replacement = ChildWithId(id);
    if (!replacement)
        GTEST_SKIP() << "cannot make the kernel reuse an id (needs root)";

    EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(id)), 0);
    EXPECT_TRUE(replacement->isRunning());

    // Once listed itself, the new process can be opened and ended.
    TakeSnapshot(processes);
    const HANDLE opened = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(id));
    ASSERT_NE(opened, 0);
    EXPECT_EQ(processes.TerminateProcess(opened, 0), 1);
    processes.CloseHandle(opened);
    EXPECT_TRUE(replacement->waitForEnd(5s));
}

} // namespace
