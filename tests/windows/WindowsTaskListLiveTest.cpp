// The task list and its commands on the Windows backend, on child processes
// the tests start and end themselves.

// The system's headers come first, so that the program's records are read
// before them and their macros are gone before the window's headers.
#include "platform/windows/Win32.h"

#include "WindowsChild.h"

#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/windows/WindowsServices.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace platform::windows_backend {
namespace {

class WindowsTaskList : public ::testing::Test {
protected:
    QTreeWidgetItem* rowOf(const WindowsChild& child)
    {
        window.Tasks().ListTasks();
        QApplication::processEvents();
        const QList<QTreeWidgetItem*> rows =
            window.lstTasks->findItems(QString::number(child.id()), Qt::MatchExactly, 2);
        return rows.size() == 1 ? rows.first() : nullptr;
    }
    void select(const WindowsChild& child)
    {
        QTreeWidgetItem* row = rowOf(child);
        ASSERT_TRUE(row);
        window.lstTasks->selectRow(row);
    }

    WindowsServices services;
    frmMain window{services};
};

TEST_F(WindowsTaskList, AChildIsListedWithItsNamePriorityAndThreads)
{
    WindowsChild child(3);
    const QTreeWidgetItem* row = rowOf(child);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(0), "windows_test_child.exe");
    EXPECT_EQ(row->text(1), "Normal");
    EXPECT_EQ(row->text(3), "3");
    EXPECT_EQ(window.lblProcesses->text().toInt(), window.lstTasks->topLevelItemCount() - 1);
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
        const QTreeWidgetItem* row = rowOf(child);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(1), choice.shown);
    }
}

TEST_F(WindowsTaskList, EndTaskEndsTheChild)
{
    WindowsChild child(2);
    select(child);
    window.mnuEndProcess->trigger();

    ASSERT_TRUE(child.waitForExit(5s)) << "the child still runs";
    EXPECT_FALSE(rowOf(child));
}

} // namespace
} // namespace platform::windows_backend
