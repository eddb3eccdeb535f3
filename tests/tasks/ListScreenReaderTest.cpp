// What the task list tells screen readers: each cell with its column's
// caption, and of a list that is not shown, that its rows are not on screen.

#include "TaskWindowFixture.h"

#include <QAccessible>
#include <QAccessibleTableInterface>

namespace {

class ListScreenReader : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        listProcesses({Process(100, "firefox"), Process(101, "bash")});
    }
};

TEST_F(ListScreenReader, EachCellReadsWithItsColumnsCaption)
{
    listProcesses({Process(3740, "sleep", 8, 1), Process(101, "bash", 13, 3740)});
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list())->tableInterface();
    ASSERT_NE(table, nullptr);

    QStringList spoken;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            spoken << table->cellAt(row, column)->text(QAccessible::Name);
    // The id and the thread count of the same figure no longer read alike.
    EXPECT_EQ(spoken, (QStringList{"Processos sleep", "Prioridade Normal", "Identificação 3740", "Máxima/carga 1",
                                   "Processos bash", "Prioridade High", "Identificação 101", "Máxima/carga 3740"}));
}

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
