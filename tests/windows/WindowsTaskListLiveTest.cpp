// SPDX-License-Identifier: GPL-3.0-or-later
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

// Whether the system gives a process's command line, as it answers for the
// test's own: Windows does from 8.1 on, Wine 8 does not.
bool SystemGivesCommandLines()
{
    using QueryCall = LONG(NTAPI*)(::HANDLE, ::ULONG, void*, ::ULONG, ::ULONG*);
    constexpr ::ULONG ProcessCommandLineInformation = 60;
    const auto query = reinterpret_cast<QueryCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    alignas(8) ::BYTE answer[8192];
    ::ULONG written = 0;
    return query && query(::GetCurrentProcess(), ProcessCommandLineInformation, answer, sizeof answer, &written) == 0;
}

TEST_F(WindowsTaskList, TheOptionalColumnsShowEachChildsOwnFigures)
{
    WindowsChild busy(1, WindowsChild::programPath(), L"spin");
    WindowsChild idle(3, WindowsChild::programPath(), L"hold 8");
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        window.Tasks().mnuColumn_Click(index);
    const auto cell = [&](const WindowsChild& child, const char* caption) {
        const int row = rowOf(child);
        for (int column = 0; row >= 0 && column < window.lstTasks->columnCount(); ++column)
            if (window.lstTasks->columnCaption(column) == QString::fromUtf8(caption))
                return window.lstTasks->text(row, column);
        return QStringLiteral("(no cell)");
    };
    const auto share = [&](const WindowsChild& child) {
        const QString text = cell(child, "CPU");
        return text.endsWith(" %") ? toolkit::ParseNumber(text.chopped(2)) : -1.0;
    };

    // A share needs two rebuilds a second apart; the busy child keeps one
    // processor busy, but a loaded machine may lend it less of one. Each
    // process shows its own share: the idle child, beside it, next to none.
    double busyShare = -1.0;
    double idleShare = -1.0;
    const ULONGLONG deadline = ::GetTickCount64() + 20'000;
    while (busyShare < 25.0 && ::GetTickCount64() < deadline) {
        std::this_thread::sleep_for(200ms);
        window.Tasks().ListTasks();
        busyShare = share(busy);
        idleShare = share(idle);
    }
    EXPECT_GE(busyShare, 25.0);
    EXPECT_LE(busyShare, 105.0) << "one thread, so one processor at most";
    EXPECT_GE(idleShare, 0.0);
    EXPECT_LT(idleShare, 5.0);

    // What the system says of the children to the test itself.
    std::wstring user(256, L'\0');
    ::DWORD userLength = ::DWORD(user.size());
    ASSERT_TRUE(::GetUserNameW(user.data(), &userLength));
    ::HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, idle.id());
    ASSERT_TRUE(process);
    ::PROCESS_MEMORY_COUNTERS memory{};
    const bool measured = ::K32GetProcessMemoryInfo(process, &memory, sizeof memory);
    ::CloseHandle(process);
    ASSERT_TRUE(measured);
    window.Tasks().ListTasks();
    EXPECT_EQ(cell(idle, "Usuário"), QString::fromWCharArray(user.c_str()));
    const double workingSetKb = double(memory.WorkingSetSize / 1024);
    EXPECT_GT(workingSetKb, 8 * 1024) << "the child holds 8 MB";
    EXPECT_NEAR(toolkit::ParseNumber(cell(idle, "Memória")), workingSetKb, 0.1 * workingSetKb);

    // The whole command line where the system gives it, the path elsewhere.
    const std::string commandLine = cell(idle, "Linha de comando").toStdString();
    if (SystemGivesCommandLines())
        EXPECT_EQ(commandLine, QString::fromStdWString(idle.commandLine()).toStdString());
    else
        EXPECT_EQ(QString::fromStdString(commandLine).toLower().toStdString(),
                  QString::fromStdWString(WindowsChild::programPath()).toLower().toStdString());
}

} // namespace
} // namespace platform::windows_backend
