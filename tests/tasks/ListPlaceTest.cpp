// The task list keeps the user's place across rebuilds: the selected
// process stays selected and in view, the scroll position stays, and the
// keyboard goes on from there.

#include "TaskWindowFixture.h"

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
