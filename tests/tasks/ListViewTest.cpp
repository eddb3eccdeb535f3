// SPDX-License-Identifier: GPL-3.0-or-later
// The task list's view: sorting by a column header, change notices, and
// what a rebuild repaints.

#include "TaskWindowFixture.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>

#include <map>

namespace {

// Drives the task list's view with made-up process entries and checks what the user would see. The
// fixture lists three processes whose order differs by name, id and thread count, and the sorting
// tests click real header sections, then compare whole columns read back as text. Each expected
// column ends in an empty string, for the empty row that must stay last in either direction. The
// tests at the end watch Qt events through event filters instead, to find out which widgets a
// rebuild paints and how much of them.
class ListViewSort : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        listProcesses(processes);
    }
    // Clicks the middle of the section, since a press near its edge would start resizing the
    // column. Events are run before returning, so that callers read the cells after anything the
    // click queued.
    void clickHeader(int column)
    {
        QHeaderView* header = list().header();
        const QPoint inside(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
        QApplication::processEvents();
    }

    const std::vector<platform::PROCESSENTRY32> processes{
        Process(100, "beta", 8, 3), Process(20, "alpha", 13, 12), Process(3, "gamma", 4, 100)};
};

TEST_F(ListViewSort, StartsInSnapshotOrder)
{
    EXPECT_EQ(column(2), (QStringList{"100", "20", "3", ""}));
}

TEST_F(ListViewSort, NumbersAsNumbersTextsAsTextsAndAgainReverses)
{
    struct Case {
        int column;
        QStringList ascending;
    };
    // Sorted as texts, the ids would read 100, 20, 3 and the thread counts 100, 12, 3, so these
    // orders hold only for a numeric comparison. Each case after the first also begins on a new
    // column while the previous one is descending, and must still start ascending.
    const Case cases[] = {
        {0, {"alpha", "beta", "gamma", ""}},
        {2, {"3", "20", "100", ""}},
        {3, {"3", "12", "100", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        clickHeader(c.column);
        EXPECT_EQ(column(c.column), c.ascending);
        clickHeader(c.column);
        // Only the three filled rows are reversed; for column 2 that gives 100, 20, 3, and the
        // empty string is appended again below.
        QStringList descending = c.ascending.mid(0, 3);
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(column(c.column), descending << "") << "the empty row stays last";
    }
}

TEST_F(ListViewSort, PrioritiesSortByRankThenTheEmptyTextAndReverse)
{
    // Priority 10 has no text, so its row and the empty row both show "" in this column; the name
    // column tells them apart. An alphabetical sort would put High first instead of Realtime.
    listProcesses({Process(1, "idle", 4), Process(2, "unknown", 10), Process(3, "normal", 8), Process(4, "realtime", 24),
                   Process(5, "high", 13)});
    clickHeader(1);
    EXPECT_EQ(column(1), (QStringList{"Realtime", "High", "Normal", "Idle", "", ""}));
    EXPECT_EQ(column(0).last(), "") << "the empty row stays last";
    clickHeader(1);
    EXPECT_EQ(column(1), (QStringList{"", "Idle", "Normal", "High", "Realtime", ""}));
    EXPECT_EQ(column(0), (QStringList{"unknown", "idle", "normal", "high", "realtime", ""}));
}

TEST_F(ListViewSort, KeepsTheChosenOrderAcrossRebuilds)
{
    // Two clicks leave the ids descending. Only id 100 survives into the new listing, and a text
    // sort would give 7, 2000, 100.
    clickHeader(2);
    clickHeader(2);
    listProcesses({Process(7, "new"), Process(100, "beta"), Process(2000, "big")});

    EXPECT_EQ(column(2), (QStringList{"2000", "100", "7", ""}));
    EXPECT_EQ(column(0).last(), "") << "the empty row stays last";
}

TEST_F(ListViewSort, SortingCarriesTheSelectedAndTheCurrentRowAlong)
{
    list().selectRow(1); // id 20
    // Id 20 is in row 1 for both id orders, moves to row 0 by name as "alpha", and returns to row
    // 1 by its 12 threads.
    for (const int column : {2, 2, 0, 3}) {
        SCOPED_TRACE(column);
        clickHeader(column);
        ASSERT_GE(list().SelectedItem(), 0);
        EXPECT_EQ(cell(list().SelectedItem(), 2), "20");
        EXPECT_EQ(list().currentRow(), list().SelectedItem());
    }
}

TEST_F(ListViewSort, ARightClickRightAfterARebuildHitsTheSortedRow)
{
    clickHeader(2);
    // In snapshot order "nine" would be in row 0; sorted by id, "one" is.
    fake.processes = {Process(9, "nine", 13), Process(1, "one", 4)};
    window->Tasks().ListTasks();
    // No events ran since the rebuild: the click must still see sorted rows.
    EXPECT_EQ(cell(list().HitTest(pointOfRow(0).x(), pointOfRow(0).y()), 0), "one");
}

TEST_F(ListViewSort, ACellWrittenOnceTheRowsAreShownIsAnnounced)
{
    // Attached after SetUp has filled the list, so the count covers this one write, which replaces
    // the Normal of priority 8.
    QSignalSpy changes(list().model(), &QAbstractItemModel::dataChanged);
    list().setText(0, 1, "High");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list().model()->index(0, 1).data().toString(), "High");
}

// The paints each watched widget received, with their areas.
class Paints : public QObject {
public:
    explicit Paints(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    // A widget gets an entry only with its first paint, so the map's size is the number of widgets
    // painted.
    std::map<const QObject*, QList<QRect>> received;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            received[watched].append(static_cast<QPaintEvent*>(event)->rect());
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

// Counts the events that lay out or paint widgets, anywhere in the program,
// while it lives.
class LayoutsAndPaints : public QObject {
public:
    // A filter on the application object sees the events of every object in its thread before the
    // objects do.
    LayoutsAndPaints() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

TEST_F(TaskWindowTest, ARebuildRepaintsOnlyTheRowsThatChanged)
{
    std::vector<platform::PROCESSENTRY32> processes;
    for (platform::DWORD id = 100; id < 200; ++id)
        processes.push_back(Process(id, "process" + std::to_string(id)));
    listProcesses(processes);
    // Both scroll bars, as when the optional columns are shown.
    list().setColumnWidth(0, 2 * list().width());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list().horizontalScrollBar()->isVisible() && list().verticalScrollBar()->isVisible(); }, 2000));
    // What the new width set off (the view's delayed layout, the update
    // request it posts for the next round of the event loop, the repaints)
    // is done once a whole round lays out and paints nothing.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            // A new counter for each try, so that it covers a single round of events.
            LayoutsAndPaints seen;
            QCoreApplication::processEvents();
            return seen.count == 0;
        },
        2000));

    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        SCOPED_TRACE(rebuild);
        // Made anew in each pass, so no paint of an earlier pass is counted; Qt drops the filter
        // when the object is destroyed.
        Paints paints{&list(), list().viewport(), list().horizontalScrollBar(), list().verticalScrollBar()};
        listProcesses(processes);
        EXPECT_TRUE(paints.received.empty()) << "nothing changed, nothing to paint";

        // The change stays in the vector, so the next pass again starts by listing what is already
        // shown.
        processes[1].cntThreads += 1;
        listProcesses(processes);
        // Checked before the lookups below, because operator[] would itself add an entry for the
        // viewport.
        EXPECT_EQ(paints.received.size(), 1u) << "neither the frame nor a scroll bar";
        ASSERT_EQ(paints.received[list().viewport()].size(), 1);
        // Column 0 is twice as wide as the list, so the row's rectangle is clipped to the part the
        // viewport can show.
        EXPECT_EQ(paints.received[list().viewport()].first(), list().rowRect(1) & list().viewport()->rect());
    }
}

} // namespace
