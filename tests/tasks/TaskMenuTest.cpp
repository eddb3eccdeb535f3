// The task menu: a right click on a row (or the menu key on the selected
// row) selects it and opens the menu with the row's priority checked.

#include "TaskWindowFixture.h"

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
