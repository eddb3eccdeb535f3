// The task list and its commands on the Windows backend, on child processes
// the tests start and end themselves.

// The system's headers come first, so that the program's records are read
// before them and their macros are gone before the window's headers.
#include "platform/windows/Win32.h"

#include "WindowsChild.h"

#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/NumberFormat.h"
#include "platform/windows/WindowsServices.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

namespace platform::windows_backend {
namespace {

class WindowsTaskList : public ::testing::Test {
protected:
    int rowOf(const WindowsChild& child)
    {
        window.Tasks().ListTasks();
        QApplication::processEvents();
        QAbstractItemModel& rows = *window.lstTasks->model();
        const QModelIndexList found =
            rows.match(rows.index(0, 2), Qt::DisplayRole, QString::number(child.id()), -1, Qt::MatchExactly);
        return found.size() == 1 ? found.first().row() : -1;
    }
    void select(const WindowsChild& child)
    {
        const int row = rowOf(child);
        ASSERT_GE(row, 0);
        window.lstTasks->selectRow(row);
    }

    WindowsServices services;
    frmMain window{services};
};

TEST_F(WindowsTaskList, AChildIsListedWithItsNamePriorityAndThreads)
{
    WindowsChild child(3);
    const int row = rowOf(child);
    ASSERT_GE(row, 0);
    EXPECT_EQ(window.lstTasks->text(row, 0), "windows_test_child.exe");
    EXPECT_EQ(window.lstTasks->text(row, 1), "Normal");
    EXPECT_EQ(window.lstTasks->text(row, 3), "3");
    EXPECT_EQ(window.lblProcesses->text().toInt(), window.lstTasks->rowCount() - 1);
}

TEST_F(WindowsTaskList, ThePriorityMenuSetsTheChildsClass)
{
    WindowsChild child(1);
    struct Choice {
        int menuIndex;
        DWORD priorityClass;
        const char* shown;
    };
    const Choice choices[] = {
        {4, IDLE_PRIORITY_CLASS, "Idle"}, {2, HIGH_PRIORITY_CLASS, "High"}, {3, NORMAL_PRIORITY_CLASS, "Normal"}};
    for (const Choice& choice : choices) {
        select(child);
        window.mnuPriority[std::size_t(choice.menuIndex)]->trigger();
        EXPECT_EQ(child.priorityClass(), choice.priorityClass) << choice.shown;
        const int row = rowOf(child);
        ASSERT_GE(row, 0);
        EXPECT_EQ(window.lstTasks->text(row, 1), choice.shown);
    }
}

TEST_F(WindowsTaskList, EndTaskEndsTheChild)
{
    WindowsChild child(2);
    select(child);
    window.mnuEndProcess->trigger();

    ASSERT_TRUE(child.waitForExit(5s)) << "the child still runs";
    EXPECT_EQ(rowOf(child), -1);
}

// The CPU time the system reports of a process (kernel and user), in
// 100-nanosecond units, and the time it was read, in milliseconds.
struct CpuReading {
    ULONGLONG cpuTime = 0;
    ULONGLONG at = 0;
};
CpuReading ReadCpu(std::uint32_t processId)
{
    CpuReading reading;
    reading.at = ::GetTickCount64();
    ::HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    ::FILETIME created{}, exited{}, kernel{}, user{};
    if (process && ::GetProcessTimes(process, &created, &exited, &kernel, &user))
        reading.cpuTime = Ticks(kernel) + Ticks(user);
    if (process)
        ::CloseHandle(process);
    return reading;
}

TEST_F(WindowsTaskList, TheOptionalColumnsShowTheChildsFigures)
{
    WindowsChild child(1, WindowsChild::programPath(), L"spin");
    for (int index = 1; index <= 4; ++index)
        window.Tasks().mnuColumn_Click(index);
    const CpuReading before = ReadCpu(child.id());
    std::this_thread::sleep_for(1500ms);
    const int row = rowOf(child);
    const CpuReading after = ReadCpu(child.id());
    ASSERT_GE(row, 0);
    const auto cell = [&](const char* caption) {
        for (int column = 0; column < window.lstTasks->columnCount(); ++column)
            if (window.lstTasks->columnCaption(column) == QString::fromUtf8(caption))
                return window.lstTasks->text(row, column);
        return QStringLiteral("(no column)");
    };

    // What the system says of the child to the test itself.
    std::wstring user(256, L'\0');
    ::DWORD userLength = ::DWORD(user.size());
    ASSERT_TRUE(::GetUserNameW(user.data(), &userLength));
    ::HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, child.id());
    ASSERT_TRUE(process);
    ::PROCESS_MEMORY_COUNTERS memory{};
    const bool measured = ::K32GetProcessMemoryInfo(process, &memory, sizeof memory);
    ::CloseHandle(process);
    ASSERT_TRUE(measured);

    EXPECT_EQ(cell("Linha de comando").toLower(), QString::fromStdWString(WindowsChild::programPath()).toLower());
    EXPECT_EQ(cell("Usuário"), QString::fromWCharArray(user.c_str()));
    const double workingSetKb = double(memory.WorkingSetSize / 1024);
    EXPECT_NEAR(toolkit::ParseNumber(cell("Memória")), workingSetKb, 0.1 * workingSetKb);
    const QString share = cell("CPU");
    ASSERT_TRUE(share.endsWith(" %")) << share.toStdString();
    // The child spins on one thread, so one processor at most; the list's
    // share lies close to what the system reports of the same stretch of
    // time (Wine 8 reports no CPU time of other processes at all: 0 %).
    const double reported = 100.0 * double(after.cpuTime - before.cpuTime) / double((after.at - before.at) * 10'000);
    EXPECT_NEAR(toolkit::ParseNumber(share.chopped(2)), reported, 25.0) << share.toStdString();
    EXPECT_LE(toolkit::ParseNumber(share.chopped(2)), 105.0) << share.toStdString();
}

} // namespace
} // namespace platform::windows_backend
