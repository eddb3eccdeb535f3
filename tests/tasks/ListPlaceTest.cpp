// SPDX-License-Identifier: GPL-3.0-or-later
// The task list keeps the user's place across rebuilds: the selected
// process stays selected and in view, the view stays on the processes it
// showed, and the keyboard goes on from there.

#include "TaskWindowFixture.h"

#include <QCursor>
#include <QHeaderView>
#include <QScrollBar>

namespace {

class ListPlace : public TaskWindowTest {
protected:
    // count processes with ids first, first + 1, ...
    static std::vector<platform::PROCESSENTRY32> processes(int count, int first = 100)
    {
        std::vector<platform::PROCESSENTRY32> made;
        for (int index = 0; index < count; ++index)
            made.push_back(Process(platform::DWORD(first + index), "p" + std::to_string(first + index)));
        return made;
    }

    // Rebuilds the way the ten-second timer does: the snapshot is taken on
    // the worker thread, the rows are filled once it is handed over.
    void rebuildOnTimer(std::vector<platform::PROCESSENTRY32> now)
    {
        fake.processes = std::move(now);
        window->Timer2_Timer();
        waitForTheRebuildComing();
    }

    QString selectedId() { return list().SelectedItem() >= 0 ? list().text(list().SelectedItem(), 2) : QString(); }
    // The id of the process so many rows below the top of the view.
    QString idBelowTop(int rows) { return list().text(scroll().value() + rows, 2); }
    // Puts the mouse pointer over the row so many rows below the top.
    void pointAtRowBelowTop(int rows)
    {
        const QRect row = list().rowRect(scroll().value() + rows);
        QCursor::setPos(list().viewport()->mapToGlobal(row.center()));
    }
    QString idUnderPointer()
    {
        const QPoint pointer = list().viewport()->mapFromGlobal(QCursor::pos());
        return list().text(list().HitTest(pointer.x(), pointer.y()), 2);
    }
    // The processes of processes(count, first) less those gone, after
    // started new ones, which the snapshot lists first.
    static std::vector<platform::PROCESSENTRY32> changed(int count, int first, const std::vector<int>& gone,
                                                        int started)
    {
        std::vector<platform::PROCESSENTRY32> now = processes(started, 1);
        for (const platform::PROCESSENTRY32& process : processes(count, first))
            if (std::find(gone.begin(), gone.end(), int(process.th32ProcessID)) == gone.end())
                now.push_back(process);
        return now;
    }
    bool inView(int row) { return list().viewport()->rect().contains(list().rowRect(row)); }
    QScrollBar& scroll() { return *list().verticalScrollBar(); }
};

TEST_F(ListPlace, TheSelectedProcessStaysSelectedWhereverItsRowGoes)
{
    struct Case {
        const char* what;
        std::vector<platform::PROCESSENTRY32> after;
    };
    std::vector<platform::PROCESSENTRY32> fewerBefore = processes(5, 100);
    std::vector<platform::PROCESSENTRY32> moreBefore = processes(30, 1);
    moreBefore.insert(moreBefore.end(), fewerBefore.begin(), fewerBefore.end());
    const Case cases[] = {
        {"the same rows", processes(5, 100)},
        {"rows before it gone", processes(3, 102)},
        {"many rows before it", moreBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listProcesses(processes(5, 100));
        list().selectRow(2); // id 102
        rebuildOnTimer(c.after);

        EXPECT_EQ(selectedId(), "102");
        EXPECT_EQ(list().currentRow(), list().SelectedItem()) << "the keyboard goes on from the selected row";
        EXPECT_TRUE(inView(list().SelectedItem()));
    }
}

TEST_F(ListPlace, WhenTheProcessIsGoneNoRowIsSelectedAndTheKeysGoOnFromItsPlace)
{
    struct Case {
        const char* what;
        std::vector<platform::PROCESSENTRY32> after;
        QString current;
    };
    const Case cases[] = {
        {"a row follows it", {Process(100, "a"), Process(101, "b"), Process(103, "d")}, "103"},
        {"it was last", {Process(100, "a"), Process(101, "b")}, "101"},
        {"no process left", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listProcesses(processes(4, 100));
        list().selectRow(2); // id 102
        rebuildOnTimer(c.after);

        EXPECT_EQ(list().SelectedItem(), -1) << "no command may fall on a neighbour";
        ASSERT_GE(list().currentRow(), 0);
        EXPECT_EQ(list().text(list().currentRow(), 2), c.current);
    }

    // Only the user's own choice selects a row again.
    listProcesses(processes(4, 100));
    list().setFocus();
    list().selectRow(1); // id 101
    rebuildOnTimer({Process(100, "a"), Process(102, "c"), Process(103, "d")});
    EXPECT_EQ(menuDuring([&] { QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier); }), std::nullopt);
    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(selectedId(), "103");
}

TEST_F(ListPlace, AFreshListHasACurrentRowButNoSelection)
{
    listProcesses(processes(3, 100));
    EXPECT_EQ(list().SelectedItem(), -1);
    ASSERT_GE(list().currentRow(), 0) << "a focused list shows where the keyboard is";
    EXPECT_EQ(list().text(list().currentRow(), 2), "100");
}

TEST_F(ListPlace, NoSelectionStaysNoSelection)
{
    listProcesses(processes(5));
    list().clearSelection();
    rebuildOnTimer(processes(5));
    EXPECT_EQ(list().SelectedItem(), -1);
}

// Processes above the view start and end while a build runs: the rows
// shift, and the view must not stay on the row numbers, or the spot under
// the pointer would hold another process.
TEST_F(ListPlace, TheViewStaysOnItsProcessesWhileOthersStartAndEnd)
{
    struct Case {
        const char* what;
        std::optional<int> pointerBelowTop; // none: the pointer is away
        std::vector<int> gone;
        int started;
        // Processes by id, and how many rows below the top each is after.
        std::vector<std::pair<QString, int>> placed;
    };
    const Case cases[] = {
        {"above the view, the pointer away", std::nullopt, {100, 101, 150}, 12, {{"180", 0}, {"186", 6}}},
        {"above the view, the pointer on a row", 6, {100, 101, 150}, 12, {{"180", 0}, {"186", 6}}},
        // The row under the pointer counts more than the top row.
        {"between the top and the pointer", 6, {182, 183, 184}, 0, {{"186", 6}}},
        {"the top process ends", std::nullopt, {180, 120}, 3, {{"181", 1}}},
        {"the process under the pointer ends", 6, {186, 120}, 3, {{"180", 0}, {"187", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listProcesses(processes(200, 100));
        scroll().setValue(80);
        ASSERT_EQ(idBelowTop(0), "180");
        if (c.pointerBelowTop)
            pointAtRowBelowTop(*c.pointerBelowTop);
        else
            QCursor::setPos(0, 0);
        rebuildOnTimer(changed(200, 100, c.gone, c.started));

        for (const auto& [id, rows] : c.placed)
            EXPECT_EQ(idBelowTop(rows), id);
        if (c.pointerBelowTop) {
            EXPECT_EQ(idUnderPointer(), idBelowTop(*c.pointerBelowTop));
        }
    }
}

// At the start of the list the view stays at the start: sorted by CPU, the
// busiest processes stay in view whichever one was first before.
TEST_F(ListPlace, AViewAtTheStartOfTheListStaysThere)
{
    listProcesses(processes(200, 100));
    ASSERT_EQ(scroll().value(), 0);
    rebuildOnTimer(changed(200, 100, {100}, 5));

    EXPECT_EQ(scroll().value(), 0);
    EXPECT_EQ(idBelowTop(0), "1");
}

// The focus outline stays at its place in the view, on the process that now
// stands there, rather than on the one now at the old row number.
TEST_F(ListPlace, WhenTheCurrentProcessEndsTheKeysGoOnFromItsPlaceInTheView)
{
    listProcesses(processes(200, 100));
    scroll().setValue(80);
    list().selectRow(85); // id 185
    rebuildOnTimer(changed(200, 100, {185, 101}, 20));

    EXPECT_EQ(list().SelectedItem(), -1);
    EXPECT_EQ(idBelowTop(0), "180");
    EXPECT_EQ(list().text(list().currentRow(), 2), "186");
}

TEST_F(ListPlace, TheScrollPositionIsKept)
{
    listProcesses(processes(200));
    ASSERT_GT(scroll().maximum(), 100) << "the list must scroll";
    scroll().setValue(80);
    // A selected row far out of view does not pull the list back to it.
    list().selectRow(0);
    scroll().setValue(80);
    rebuildOnTimer(processes(200));

    EXPECT_EQ(scroll().value(), 80);
    EXPECT_EQ(selectedId(), "100");
}

// A hidden list is laid out only when it shows again, and then takes the
// place restored meanwhile, within the scroll range of the rows and the
// columns it has then.
TEST_F(ListPlace, AHiddenListTakesThePlaceRestoredMeanwhileWhenItShows)
{
    listProcesses(processes(200));
    scroll().setValue(80);
    const toolkit::ListView::Place farDown = list().place(2);
    scroll().setValue(10);

    list().hide();
    listProcesses(processes(60));
    list().restorePlace(farDown);
    list().show();
    const int maximum = scroll().maximum();
    EXPECT_EQ(scroll().value(), maximum) << "as far down as 60 rows go";

    listProcesses(processes(60));
    EXPECT_EQ(scroll().maximum(), maximum) << "the range of a list laid out while shown";
    EXPECT_LT(maximum, 80);

    list().hide();
    const int horizontal = list().horizontalScrollBar()->maximum();
    list().setColumnWidthTwips(1, 3 * list().widthTwips());
    list().show();
    EXPECT_GT(list().horizontalScrollBar()->maximum(), horizontal) << "a wider column to scroll to";
}

TEST_F(ListPlace, ARowInViewIsKeptInViewWhenRowsAboveItAppear)
{
    listProcesses(processes(40, 100));
    list().selectRow(3);
    ASSERT_TRUE(inView(list().SelectedItem()));
    std::vector<platform::PROCESSENTRY32> after = processes(60, 1);
    const std::vector<platform::PROCESSENTRY32> before = processes(40, 100);
    after.insert(after.end(), before.begin(), before.end());
    rebuildOnTimer(after);

    EXPECT_EQ(selectedId(), "103");
    EXPECT_TRUE(inView(list().SelectedItem()));
}

TEST_F(ListPlace, ASortedListKeepsTheSelectedProcess)
{
    listProcesses(processes(5, 100));
    QHeaderView* header = list().header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    list().selectRow(1); // id 103 in descending order
    rebuildOnTimer(processes(8, 100));

    EXPECT_EQ(selectedId(), "103");
    EXPECT_EQ(list().SelectedItem(), 4);
}

TEST_F(ListPlace, AfterATimerRebuildTheKeysGoOnFromTheSelectedRow)
{
    listProcesses(processes(5, 100));
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Down);
    QTest::keyClick(&list(), Qt::Key_Down);
    const QString before = selectedId();
    ASSERT_FALSE(before.isEmpty());
    rebuildOnTimer(processes(5, 100));

    QTest::keyClick(&list(), Qt::Key_Down);
    EXPECT_EQ(selectedId(), QString::number(before.toInt() + 1));
    const std::optional<ShownMenu> shown = menuDuring([&] { QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_TRUE(shown) << "the menu key has a row to act on";
}

} // namespace
