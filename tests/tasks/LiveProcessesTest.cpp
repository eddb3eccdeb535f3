// SPDX-License-Identifier: GPL-3.0-or-later
// The task list and its commands over the running system, on child
// processes the tests start and end themselves.

#include "ChildProcess.h"
#include "PidNamespace.h"

#include "platform/linux/LinuxProcesses.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/OpenFileLimit.h"
#include "platform/linux/Pidfd.h"
#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

class LiveTaskList : public ::testing::Test {
protected:
    int rowOf(pid_t process)
    {
        window.Tasks().ListTasks();
        QApplication::processEvents();
        QAbstractItemModel& rows = *window.lstTasks->model();
        const QModelIndexList found =
            rows.match(rows.index(0, 2), Qt::DisplayRole, QString::number(process), -1, Qt::MatchExactly);
        return found.size() == 1 ? found.first().row() : -1;
    }
    void select(pid_t process)
    {
        const int row = rowOf(process);
        ASSERT_GE(row, 0);
        window.lstTasks->selectRow(row);
    }

    LinuxServices services;
    frmMain window{services};
};

TEST_F(LiveTaskList, AChildIsListedWithItsIdNameAndThreads)
{
    ChildProcess child(4);
    const int row = rowOf(child.id());
    ASSERT_GE(row, 0);
    // The kernel cuts the name at 15 bytes; the command line gives it whole.
    EXPECT_EQ(window.lstTasks->text(row, 0), "tasks_test_child");
    EXPECT_EQ(window.lstTasks->text(row, 3), "4");
    EXPECT_GT(window.lblProcesses->text().toInt(), 1);
    EXPECT_EQ(window.lblProcesses->text().toInt(), window.lstTasks->rowCount() - 1);
}

TEST_F(LiveTaskList, ANameShowsAsTheProcessNamedItself)
{
    // The test child started through links whose names could pose as
    // others: the kernel and the command line carry each name. On screen
    // and to a screen reader the row reads the same.
    struct Case {
        const char* name;
        QString shown;
    };
    const Case cases[] = {
        {"kw\\sshd", QStringLiteral("kw\\sshd")}, // a backslash cuts nothing
        {"ss\u200Bhd", QStringLiteral("ss<U+200B>hd")},
        {"s\u200Cs\u200Dh\u2060d\uFEFF", QStringLiteral("s<U+200C>s<U+200D>h<U+2060>d<U+FEFF>")},
        {"abc\u202Egnp.exe-tail", QStringLiteral("abc<U+202E>gnp.exe-tail")},
        {"\x1B[31mRED\nroot", QStringLiteral("<U+001B>[31mred<U+000A>root")},
    };
    QTemporaryDir folder;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (const Case& c : cases) {
        const std::string link = folder.path().toStdString() + "/" + c.name;
        ASSERT_EQ(symlink(TASKS_TEST_CHILD, link.c_str()), 0) << c.name;
        children.push_back(std::make_unique<ChildProcess>(1, std::vector<std::string>{}, link));
    }
    // The rows a screen reader reads are those laid out on the shown tab.
    window.Show();
    window.SSTab1->setTab(1);
    rowOf(children.front()->id()); // lists them all
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(window.lstTasks)->tableInterface();
    ASSERT_NE(table, nullptr);
    QAbstractItemModel& rows = *window.lstTasks->model();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QModelIndexList found = rows.match(rows.index(0, 2), Qt::DisplayRole,
                                                 QString::number(children[i]->id()), 1, Qt::MatchExactly);
        const int row = found.isEmpty() ? -1 : found.first().row();
        ASSERT_GE(row, 0) << cases[i].name;
        EXPECT_EQ(window.lstTasks->text(row, 0), cases[i].shown);
        QAccessibleInterface* cell = table->cellAt(row, 0);
        ASSERT_NE(cell, nullptr) << cases[i].name;
        EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Processos ") + cases[i].shown);
    }
}

TEST_F(LiveTaskList, IdleGivesEveryThreadNiceNineteen)
{
    ChildProcess child(4);
    select(child.id());
    window.mnuPriority[4]->trigger();

    EXPECT_EQ(NiceOfEachThread(child.id()), std::vector<long>(4, 19));
    EXPECT_EQ(window.lstTasks->text(rowOf(child.id()), 1), "Idle");

    // Raising a priority needs the right to, which root has.
    if (geteuid() == 0) {
        select(child.id());
        window.mnuPriority[2]->trigger();
        EXPECT_EQ(NiceOfEachThread(child.id()), std::vector<long>(4, -10));
        EXPECT_EQ(window.lstTasks->text(rowOf(child.id()), 1), "High");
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
    EXPECT_EQ(rowOf(child.id()), -1);
}

TEST(LiveProcesses, IdsOfZeroAndBelowAreNeverOpened)
{
    linux_backend::LinuxProcesses processes;
    for (DWORD id : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, id), 0) << id;
        EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << id;
    }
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
    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(processes.SetPriorityClass(terminateOnly, IDLE_PRIORITY_CLASS), 0);
    EXPECT_EQ(processes.CloseHandle(terminateOnly), 1);
    EXPECT_EQ(processes.CloseHandle(terminateOnly), 0);
    EXPECT_EQ(processes.TerminateProcess(terminateOnly, 0), 0) << "a closed handle";
    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_INVALID_HANDLE));

    const HANDLE query = processes.OpenProcess(PROCESS_QUERY_INFORMATION, 0, DWORD(child.id()));
    EXPECT_EQ(processes.GetExitCodeProcess(query, exitCode), 1);
    EXPECT_EQ(exitCode, 259u) << "a running process reports that it still runs";
    EXPECT_EQ(processes.TerminateProcess(query, 0), 0) << "no terminate access";
    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_ACCESS_DENIED));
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
    EXPECT_EQ(processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(later.id())), 0) << "started after the snapshot";
    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << "as for an id of no process";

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

TEST(LiveProcesses, AWorkerReadsItsOwnSnapshotWhileTheCommandsStayOnTheShownOne)
{
    // The ten-second rebuild walks its snapshot and reads the figures on the
    // worker thread; the window's thread shows it later, or lets it go.
    linux_backend::LinuxProcesses processes;
    ChildProcess child(1);
    TakeSnapshot(processes);
    ChildProcess later(1);
    EXPECT_EQ(processes.TerminateProcess(HANDLE(0x7fff0000), 0), 0) << "a handle never opened";
    HANDLE taken = 0;
    bool workerReadTheLaterChild = false;
    DWORD workerError = 0;
    std::thread worker([&] {
        taken = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        Show(processes, taken);
        const HANDLE query = processes.OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, 0, DWORD(later.id()));
        // The figures read are the proof, not their value: a child just
        // started may show no resident page yet (the kernel's counters of
        // them are summed lazily).
        PROCESS_MEMORY_COUNTERS counters{};
        workerReadTheLaterChild = query != 0
            && processes.GetProcessMemoryInfo(query, counters, PROCESS_MEMORY_COUNTERS_SIZE) != 0;
        processes.CloseHandle(query);
        processes.OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, 0, 0);
        workerError = processes.GetLastError();
    });
    worker.join();
    EXPECT_TRUE(workerReadTheLaterChild) << "the worker is answered from the snapshot it walked";
    EXPECT_EQ(workerError, DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_INVALID_HANDLE)) << "each thread keeps its own last error";
    EXPECT_FALSE(Opens(processes, later.id())) << "this thread was not shown the worker's snapshot";
    EXPECT_TRUE(Opens(processes, child.id()));

    processes.CloseHandle(taken); // let go unseen
    EXPECT_FALSE(Opens(processes, later.id()));
    EXPECT_TRUE(Opens(processes, child.id()));
}

// The names a new snapshot lists, by process id; the snapshot is shown.
std::map<pid_t, std::string> ListedNames(linux_backend::LinuxProcesses& processes)
{
    const HANDLE snapshot = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = PROCESSENTRY32_SIZE;
    std::map<pid_t, std::string> names;
    for (BOOL found = processes.Process32First(snapshot, entry); found; found = processes.Process32Next(snapshot, entry))
        names.emplace(pid_t(entry.th32ProcessID), entry.szExeFile);
    processes.CloseHandle(snapshot);
    return names;
}

// The name a new snapshot lists for a process, or none when it is not listed.
std::optional<std::string> ListedNameOf(linux_backend::LinuxProcesses& processes, pid_t process)
{
    const std::map<pid_t, std::string> names = ListedNames(processes);
    const auto found = names.find(process);
    return found != names.end() ? std::optional(found->second) : std::nullopt;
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
    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Sets the soft limit of open descriptors for one test and puts the old
// one back.
class WithOpenFileLimit {
public:
    explicit WithOpenFileLimit(rlim_t soft)
    {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        const rlimit lowered{soft, m_previous.rlim_max};
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~WithOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_previous); }

private:
    rlimit m_previous{};
};

std::size_t OpenDescriptorCount()
{
    return linux_backend::NumericEntries("/proc/self/fd").size();
}

TEST(LiveProcesses, TheBackendRaisesTheOpenFileLimitToTheHardLimit)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max <= 64)
        GTEST_SKIP() << "the hard limit leaves nothing to raise";
    const WithOpenFileLimit lowered(64);
    const LinuxServices services;
    rlimit raised{};
    getrlimit(RLIMIT_NOFILE, &raised);
    EXPECT_EQ(raised.rlim_cur, limit.rlim_max);
}

TEST(LiveProcesses, EachListedProcessHoldsOnePidfdUntilItEnds)
{
    linux_backend::LinuxProcesses processes;
    auto child = std::make_unique<ChildProcess>(1);
    const auto count = [&processes] {
        const HANDLE snapshot = processes.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = PROCESSENTRY32_SIZE;
        long listed = 0;
        for (BOOL found = processes.Process32First(snapshot, entry); found;
             found = processes.Process32Next(snapshot, entry))
            ++listed;
        processes.CloseHandle(snapshot);
        return listed;
    };
    const long listed = count();
    EXPECT_EQ(linux_backend::Pidfd::openCount(), listed);

    const HANDLE opened = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(child->id()));
    ASSERT_NE(opened, 0);
    EXPECT_EQ(linux_backend::Pidfd::openCount(), listed + 1) << "a handle holds a pidfd of its own";
    processes.CloseHandle(opened);
    child.reset();
    // The snapshot closes the ended child's pidfd: counted once it is taken.
    const long listedAfterEnd = count();
    EXPECT_EQ(linux_backend::Pidfd::openCount(), listedAfterEnd) << "the ended child's pidfd is closed";
}

TEST(LiveProcesses, AProcessWhosePidfdCouldNotBeKeptIsListedButRefused)
{
    linux_backend::LinuxProcesses processes;
    ChildProcess child(1);
    {
        // Room for the snapshot's own files, not for pidfds.
        const WithOpenFileLimit exhausted(OpenDescriptorCount() + 16);
        EXPECT_EQ(ListedNameOf(processes, child.id()), "tasks_test_child");
        EXPECT_EQ(linux_backend::Pidfd::openCount(), 0);
        for (const DWORD access : {PROCESS_TERMINATE, PROCESS_SET_INFORMATION}) {
            EXPECT_EQ(processes.OpenProcess(access, 0, DWORD(child.id())), 0) << "access " << access;
            EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_TOO_MANY_OPEN_FILES));
        }
        EXPECT_TRUE(child.isRunning());
    }
    // With descriptors to spare, the next snapshot keeps one.
    EXPECT_EQ(ListedNameOf(processes, child.id()), "tasks_test_child");
    const HANDLE opened = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(child.id()));
    ASSERT_NE(opened, 0);
    EXPECT_EQ(processes.TerminateProcess(opened, 0), 1);
    processes.CloseHandle(opened);
    EXPECT_TRUE(child.waitForEnd(5s));
}

unsigned long long StartTimeOf(pid_t process)
{
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<linux_backend::ProcStat> stat = linux_backend::ParseProcStat(line);
    return stat ? stat->startTime : 0;
}

// A child that only waits to be killed.
pid_t IdleChild()
{
    const pid_t child = fork();
    if (child == 0)
        for (;;)
            pause();
    return child;
}

// An idle child started at the beginning of a clock tick (the unit of start
// times), so that a process started within a few milliseconds after it has
// the same start time.
pid_t IdleChildAtStartOfTick()
{
    const long TickNanoseconds = 1'000'000'000 / sysconf(_SC_CLK_TCK);
    timespec now{};
    do
        clock_gettime(CLOCK_BOOTTIME, &now);
    while (now.tv_nsec % TickNanoseconds > TickNanoseconds / 10);
    return IdleChild();
}

void EndIdleChild(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// A snapshot learns which of the processes it listed before have ended from
// one poll of all their pidfds; when the limit of descriptors has fallen
// below their number since they were opened, that poll is refused, and each
// pidfd is polled alone rather than every process taken for ended.
TEST(LiveProcesses, OnePollTellsWhichHeldProcessesEnded)
{
    const pid_t ended = IdleChild();
    ASSERT_GT(ended, 0);
    const linux_backend::Pidfd ofEnded = linux_backend::Pidfd::Open(ended);
    ASSERT_TRUE(ofEnded.isOpen());
    EndIdleChild(ended);
    const linux_backend::Pidfd notOpen;
    std::vector<linux_backend::Pidfd> ofThisProcess(40);
    std::vector<const linux_backend::Pidfd*> pidfds{&ofEnded, &notOpen};
    for (linux_backend::Pidfd& pidfd : ofThisProcess) {
        pidfd = linux_backend::Pidfd::Open(getpid());
        ASSERT_TRUE(pidfd.isOpen());
        pidfds.push_back(&pidfd);
    }
    std::vector<bool> expected(pidfds.size(), false);
    expected[0] = expected[1] = true;

    EXPECT_EQ(linux_backend::Pidfd::haveEnded(pidfds), expected);
    const WithOpenFileLimit lowered(16);
    EXPECT_EQ(linux_backend::Pidfd::haveEnded(pidfds), expected) << "more pidfds than one poll may take";
}

// The number of descriptors this process's table holds, as the kernel
// reports it.
std::size_t DescriptorTableSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("FDSize:", 0) == 0)
            return std::stoul(line.substr(7));
    return 0;
}

// A table that grows while the program runs several threads holds up every
// thread that opens a descriptor, the window's among them: the services make
// room for a pidfd of each running process before their threads start.
TEST(LiveProcesses, TheFirstSnapshotKeepsItsPidfdsWithoutGrowingTheDescriptorTable)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 2048)
        GTEST_SKIP() << "the hard limit of descriptors (" << limit.rlim_max << ") leaves no room for 300 pidfds";
    // More processes than the table of a new process holds (64).
    std::vector<pid_t> idle(300);
    for (pid_t& child : idle)
        ASSERT_GT(child = IdleChild(), 0);
    {
        LinuxServices services;
        const std::size_t table = DescriptorTableSize();
        const HANDLE snapshot = services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = PROCESSENTRY32_SIZE;
        services.Process32First(snapshot, entry);
        services.CloseHandle(snapshot);
        EXPECT_GE(linux_backend::Pidfd::openCount(), 300) << "a pidfd is kept for each idle child";
        EXPECT_EQ(DescriptorTableSize(), table) << "the table grew after the services were made";
    }
    for (const pid_t child : idle)
        EndIdleChild(child);
}

// The pidfds kept leave the rest of the program a share of the limit of
// descriptors: under a hard limit of 256, of 1 024 or the system's, every
// one of as many processes as that limit leaves room for can be ended.
// Each limit is set in a pid namespace of its own, which the namespace's
// processes alone fill.
TEST(LiveProcesses, EveryProcessCanBeEndedUpToWhatTheLimitLeavesRoom)
{
    struct Case {
        const char* what;
        rlim_t hardLimit; // 0: the system's, as the program is started
        int processes;
    };
    const Case cases[] = {
        {"hard limit 256", 256, 180},
        {"hard limit 1 024", 1024, 890},
        {"the system's hard limit", 0, 890},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InPidNamespace([&c] {
            rlimit limit{};
            ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
            if (c.hardLimit != 0) {
                limit = {c.hardLimit, c.hardLimit};
                ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
            } else if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 1024) {
                GTEST_SKIP() << "the system's hard limit (" << limit.rlim_max << ") is below the other cases'";
            }
            std::vector<pid_t> idle(std::size_t(c.processes - 1)); // this process is one
            for (pid_t& child : idle)
                ASSERT_GT(child = IdleChild(), 0);
            linux_backend::RaiseOpenFileLimit();
            linux_backend::LinuxProcesses processes;
            TakeSnapshot(processes);

            int ended = 0;
            std::map<DWORD, int> refusals; // by error
            for (const pid_t child : idle) {
                const HANDLE opened = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(child));
                if (opened == 0)
                    ++refusals[processes.GetLastError()];
                if (opened != 0 && processes.TerminateProcess(opened, 0) == 1) {
                    int status = 0;
                    ended += waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                }
                processes.CloseHandle(opened);
            }
            EXPECT_EQ(ended, c.processes - 1);
            EXPECT_EQ(refusals, (std::map<DWORD, int>{})) << "refusals by error code";
        });
    }
}

struct Replacement {
    const char* what;
    linux_backend::KernelPidfds kernel;
    bool sameTick; // or started 50 ms later, in a later tick
};

// A listed process ends and a new one takes its id before the next snapshot:
// no command reaches the new one until a snapshot lists it, and then it is a
// process like any other. Each case runs in a pid namespace of its own, where
// nothing else takes the id; on a busy machine a tick may go by before the
// new process starts, and the case tries again until one starts in time.
TEST(LiveProcesses, AReplacedProcessIsRefusedUntilListedItself)
{
    const Replacement cases[] = {
        {"same tick", linux_backend::KernelPidfds::AsTheKernelHas, true},
        {"same tick, pidfds as before Linux 6.9", linux_backend::KernelPidfds::BeforeLinux6_9, true},
        {"later tick", linux_backend::KernelPidfds::AsTheKernelHas, false},
        {"later tick, pidfds as before Linux 6.9", linux_backend::KernelPidfds::BeforeLinux6_9, false},
    };
    for (const Replacement& c : cases) {
        SCOPED_TRACE(c.what);
        InPidNamespace([&c] {
            linux_backend::LinuxProcesses processes(c.kernel);
            TakeSnapshot(processes); // so that the next snapshots read only new processes whole
            for (int attempt = 0; attempt < 200; ++attempt) {
                const pid_t id = IdleChildAtStartOfTick();
                ASSERT_GT(id, 0);
                const unsigned long long startTime = StartTimeOf(id);
                TakeSnapshot(processes);
                EndIdleChild(id);
                if (!c.sameTick)
                    std::this_thread::sleep_for(50ms);
                const std::unique_ptr<ChildProcess> replacement = ChildWithId(id);
                ASSERT_TRUE(replacement) << "the namespace's next id was not " << id;
                if ((StartTimeOf(id) == startTime) != c.sameTick)
                    continue; // a tick went by: try again

                for (const DWORD access : {PROCESS_TERMINATE, PROCESS_SET_INFORMATION}) {
                    EXPECT_EQ(processes.OpenProcess(access, 0, DWORD(id)), 0) << "access " << access;
                    EXPECT_EQ(processes.GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << "as for an ended process";
                }
                EXPECT_TRUE(replacement->isRunning());

                // The next snapshot lists the replacement as a new process.
                TakeSnapshot(processes);
                const HANDLE priority = processes.OpenProcess(PROCESS_SET_INFORMATION, 0, DWORD(id));
                ASSERT_NE(priority, 0) << "the replacement, once listed, is refused";
                EXPECT_EQ(processes.SetPriorityClass(priority, IDLE_PRIORITY_CLASS), 1);
                processes.CloseHandle(priority);
                EXPECT_EQ(NiceOfEachThread(id), std::vector<long>{19});
                const HANDLE end = processes.OpenProcess(PROCESS_TERMINATE, 0, DWORD(id));
                ASSERT_NE(end, 0);
                EXPECT_EQ(processes.TerminateProcess(end, 0), 1);
                processes.CloseHandle(end);
                EXPECT_TRUE(replacement->waitForEnd(5s));
                return;
            }
            FAIL() << "no replacement started in the tick wanted in 200 tries";
        });
    }
}

// Waits until the prepared reading has opened a pidfd for each process of
// the namespace: by then it has read every process listed before the last.
void WaitForThePreparedPidfds()
{
    for (int wait = 0; wait < 10'000; ++wait) {
        if (std::size_t(linux_backend::Pidfd::openCount()) >= linux_backend::NumericEntries("/proc").size())
            return;
        std::this_thread::sleep_for(1ms);
    }
    FAIL() << "the first snapshot's reading never opened a pidfd for each process";
}

// The first snapshot shows what was prepared of a process only while that
// process runs: one that ended since is not listed, and one that took an
// ended one's id is read and reached as itself.
TEST(LiveProcesses, TheFirstSnapshotReadsAnewWhatChangedSinceItsPreparation)
{
    InPidNamespace([] {
        // In the order of /proc: the last is read after the other two.
        const pid_t ended = IdleChild();
        const pid_t replaced = IdleChild();
        const pid_t last = IdleChild();
        for (const pid_t child : {ended, replaced, last})
            ASSERT_GT(child, 0);
        linux_backend::LinuxProcesses processes;
        processes.PrepareFirstSnapshot();
        WaitForThePreparedPidfds();
        EndIdleChild(ended);
        EndIdleChild(replaced);
        const std::unique_ptr<ChildProcess> replacement = ChildWithId(replaced);
        ASSERT_TRUE(replacement) << "the namespace's next id was not " << replaced;

        const std::map<pid_t, std::string> listed = ListedNames(processes);
        EXPECT_EQ(listed.count(ended), 0u);
        EXPECT_EQ(listed.count(replaced) ? listed.at(replaced) : "", "tasks_test_child");
        EXPECT_EQ(listed.count(last) ? listed.at(last) : "", "tasks_live_tests") << "prepared, and still running";
        const HANDLE priority = processes.OpenProcess(PROCESS_SET_INFORMATION, 0, DWORD(replaced));
        ASSERT_NE(priority, 0) << "the process that took the id is refused";
        EXPECT_EQ(processes.SetPriorityClass(priority, IDLE_PRIORITY_CLASS), 1);
        processes.CloseHandle(priority);
        EXPECT_EQ(NiceOfEachThread(replaced), std::vector<long>{19});
        EndIdleChild(last);
    });
}

} // namespace
