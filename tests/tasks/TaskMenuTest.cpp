// SPDX-License-Identifier: GPL-3.0-or-later
// The task menu: a right click on a row (or the menu key on the selected
// row) selects it and opens the menu with the row's priority checked.

#include "TaskWindowFixture.h"

#include "platform/toolkit/DisplayText.h"

#include <QContextMenuEvent>

namespace {

class TaskMenu : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        listProcesses({Process(1, "realtime", 24), Process(2, "high", 13), Process(3, "normal", 8),
                       Process(4, "idle", 4), Process(5, "unknown", 10)});
    }
    // Every entry checked beforehand, so that unchecking shows.
    void checkAllEntries()
    {
        for (int index = 1; index <= 4; ++index)
            window->mnuPriority[std::size_t(index)]->setChecked(true);
    }
};

TEST_F(TaskMenu, RightClickSelectsTheRowAndChecksItsPriority)
{
    // Row, then the entry checked for it (0: none); the last rows are the
    // unknown priority and the trailing empty row.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 0}};
    for (const auto& [row, entry] : cases) {
        SCOPED_TRACE(row);
        checkAllEntries();
        const std::optional<ShownMenu> shown = rightClickAt(pointOfRow(row));

        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->checkedCount(), entry ? 1 : 0);
        EXPECT_TRUE(entry == 0 || shown->checked[std::size_t(entry)]);
        EXPECT_EQ(list().SelectedItem(), row);
        EXPECT_EQ(list().selectionModel()->selectedRows().size(), 1);
    }
}

// The menu says which process it is for, by the name the list shows, in an
// inactive first line that is also the menu's name to a screen reader.
TEST_F(TaskMenu, ItsFirstLineNamesTheProcess)
{
    const QString longName = QString(80, QLatin1Char('x'));
    listProcesses({Process(6839, "sleep"), Process(7, "a&b"), Process(8, "abc\xE2\x80\xAEgnp.exe"),
                   Process(9, longName.toStdString())});
    struct Case {
        int row;
        QString name; // as the line shows it
    };
    const Case cases[] = {
        {0, "sleep"},
        {1, "a&b"}, // a letter, not a mnemonic
        {2, "abc<U+202E>gnp.exe"},
        {3, QString(63, QLatin1Char('x')) + QChar(0x2026)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::optional<ShownMenu> shown = rightClickAt(pointOfRow(c.row));
        ASSERT_TRUE(shown);
        const QString line = toolkit::Isolated(c.name) + " (" + cell(c.row, 2) + ")";
        EXPECT_EQ(shown->firstLine, line);
        EXPECT_FALSE(shown->firstLineActive);
        EXPECT_EQ(shown->name, line);
    }

    // The empty row names no process, and no line names one.
    const std::optional<ShownMenu> shown = rightClickAt(pointOfRow(rowCount() - 1));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstLine, "Finalizar Tarefa");
    EXPECT_EQ(shown->name, "");
}

TEST_F(TaskMenu, OnlyTheRightButtonOpensIt)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton})
        EXPECT_FALSE(rightClickAt(pointOfRow(1), button)) << button;
}

TEST_F(TaskMenu, NothingOpensBelowTheLastRow)
{
    list().selectRow(2);
    const QRect lastRow = list().rowRect(rowCount() - 1);
    ASSERT_LT(lastRow.bottom() + 10, list().viewport()->height()) << "the list must have room below its rows";

    EXPECT_FALSE(rightClickAt(QPoint(lastRow.center().x(), lastRow.bottom() + 10)));
    EXPECT_EQ(list().SelectedItem(), 2);
}

TEST_F(TaskMenu, MenuKeyAndShiftF10OpenItForTheSelectedRow)
{
    const std::function<void()> keys[] = {
        [&] {
            // The platform turns the menu key into this request to the
            // focused widget, wherever the mouse pointer is.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), list().mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(&list(), &menuKey);
        },
        [&] { QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (const auto& key : keys) {
        list().selectRow(1);
        checkAllEntries();
        const std::optional<ShownMenu> shown = menuDuring(key);

        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->checkedCount(), 1);
        EXPECT_TRUE(shown->checked[2]) << "the selected row's priority is High";
        EXPECT_EQ(list().SelectedItem(), 1);
    }
}

TEST_F(TaskMenu, MenuKeyWithoutASelectedRowOpensNothing)
{
    list().clearSelection();
    EXPECT_FALSE(menuDuring([&] { QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier); }));
}

} // namespace
