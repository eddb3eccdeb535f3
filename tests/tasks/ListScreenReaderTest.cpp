// SPDX-License-Identifier: GPL-3.0-or-later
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

// A screen reader that read the end of the list before a rebuild shortened
// it asks again: the places that are gone answer nothing, and nothing is
// written of them. Each place has one cell, however often it is asked for.
TEST_F(ListScreenReader, CellsOfRowsThatAreGoneAnswerNothingQuietly)
{
    listProcesses({Process(100, "firefox"), Process(101, "bash"), Process(102, "sleep")});
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&list());
    QAccessibleTableInterface* table = tree->tableInterface();
    QAccessibleInterface* last = table->cellAt(2, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(QAccessible::Name), "Identificação 102");
    EXPECT_EQ(table->cellAt(2, 2), last) << "one cell a place";

    static int warnings = 0;
    warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            ++warnings;
    });
    listProcesses({Process(100, "firefox")});
    const int rows = table->rowCount();
    EXPECT_TRUE(last->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(last->state().invisible);
    EXPECT_EQ(tree->child((rows + 2) * table->columnCount()), nullptr);
    EXPECT_EQ(table->cellAt(rows + 2, 0)->text(QAccessible::Name), QString());
    EXPECT_EQ(table->cellAt(0, 2)->text(QAccessible::Name), "Identificação 100");
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);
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
