// What the task list tells screen readers of a list that is not shown: its
// rows are not on screen.

#include "TaskWindowFixture.h"

#include <QAccessible>

namespace {

class ListScreenReader : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        listProcesses({Process(100, "firefox"), Process(101, "bash")});
    }
};

TEST_F(ListScreenReader, RowsOfAHiddenListAreNotOnScreen)
{
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&list());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->tableInterface(), nullptr);
    QAccessibleInterface* cell = tree->tableInterface()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->state().invisible) << "shown on its tab";

    window->SSTab1->setTab(2);
    EXPECT_TRUE(tree->state().invisible);
    EXPECT_TRUE(tree->tableInterface()->cellAt(0, 0)->state().invisible);
    EXPECT_TRUE(tree->tableInterface()->cellAt(1, 3)->state().invisible);
}

} // namespace
