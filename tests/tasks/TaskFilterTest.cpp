// SPDX-License-Identifier: GPL-3.0-or-later
// The task list's filter on scripted processes: typing in the list opens it,
// what matches (name, id, shown columns of text, case and accents aside,
// every word), its count, leaving it, and the rebuilds, commands and sorts
// it outlives.

#include "TaskWindowFixture.h"

#include "platform/toolkit/FilterStrip.h"
#include "platform/toolkit/Notice.h"
#include "tasks/ProcessColumns.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using tasks::OptionalColumn;

// Drives the task list's filter with key presses, clicks and menu triggers on a window over a
// fixed set of five processes. SetUp scripts the accounts and figures, lists the processes and
// gives the list the focus. A test then opens the field, by typing with typeInList or by shortcut,
// and reads the outcome through shownNames, count and fieldShown. Row numbers change with the
// filter, so processes are selected and checked by name. Where a test runs several cases on one
// window, each case leaves the filter before the next begins.
class TaskFilter : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        // A periodic rebuild landing in the middle of a test would change rows and counts, so the
        // timer is stopped; RebuildsKeepTheFilter calls its handler by hand.
        window->Timer2->stop();
        // QApplication::focusWidget() is null while the window is inactive, and typeInList sends
        // keys to it. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        fake.accounts = {{"S-1-5-21-7-1001", "maria"}, {"S-1-5-18", "SYSTEM"}};
        // Keyed by process id: the SID resolves to a user through the accounts above, and the last
        // value is the command line. Ids 31 and 77 have no entry.
        fake.figures = {
            {10, {0, 0, 0, 0, "S-1-5-21-7-1001", "/usr/lib/firefox/firefox --private"}},
            {20, {0, 0, 0, 0, "S-1-5-18", "/usr/sbin/firewalld --nofork"}},
            {4242, {0, 0, 0, 0, "S-1-5-18", "sleep 600"}},
        };
        listProcesses(everyone());
        list().setFocus();
    }

    static std::vector<platform::PROCESSENTRY32> everyone()
    {
        return {Process(10, "firefox"), Process(20, "firewalld"), Process(31, "são-servidor"),
                Process(4242, "sleep"), Process(77, "bash")};
    }

    // The first character typed on the list, the others where the focus went.
    void typeInList(const QString& text)
    {
        // The first key opens the field and moves the focus there. If the rest were sent to the
        // list too, the tests would not show that typing simply goes on in the field.
        QTest::keyClicks(&list(), text.left(1));
        if (text.size() > 1)
            QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }

    // The click toggles the column, so a test calls this a second time to hide it again.
    void show(OptionalColumn column) { window->Tasks().mnuColumn_Click(int(column) + 1); }

    // The names the list shows, the trailing empty row left out; it must be last.
    QStringList shownNames()
    {
        QStringList names = column(0);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns
        // one. Execution therefore goes on even with an empty list, which is why last() and
        // removeLast() are guarded below.
        EXPECT_FALSE(names.isEmpty());
        EXPECT_TRUE(names.isEmpty() || names.last().isEmpty()) << "the empty row is not last";
        if (!names.isEmpty())
            names.removeLast();
        return names;
    }

    QString selectedName() { return cell(list().SelectedItem(), 0); }
    // The name must be among the rows shown: indexOf gives -1 for one that is filtered out.
    void selectProcess(const QString& name) { list().selectRow(column(0).indexOf(name)); }
    QString count() { return window->lblFilterCount->text(); }
    bool fieldShown() { return window->picFilter->isVisible(); }
};

TEST_F(TaskFilter, TypingInTheListOpensTheFieldWithWhatWasTyped)
{
    EXPECT_FALSE(fieldShown());
    const QRect listBefore = list().geometry();

    typeInList(QStringLiteral("f"));

    EXPECT_TRUE(fieldShown());
    EXPECT_EQ(window->txtFilter->text(), QStringLiteral("f"));
    EXPECT_EQ(QApplication::focusWidget(), window->txtFilter);
    // The first match is where the keyboard goes on from; nothing is
    // chosen for a command until the user chooses it.
    EXPECT_EQ(list().currentRow(), 0);
    EXPECT_EQ(list().SelectedItem(), -1);
    // The strip takes its room from the rows, inside the list: no control
    // moves, and no row lies under it.
    EXPECT_EQ(list().geometry(), listBefore);
    // The strip's geometry is in its parent's coordinates; moving it by the list's position gives
    // the list's own, which works because both have the same parent, as checked below.
    const QRect strip = window->picFilter->geometry().translated(-list().pos());
    EXPECT_GT(strip.height(), 0);
    // QRect::bottom() is the last row of pixels inside, so strictly greater means that strip and
    // rows share none.
    EXPECT_GT(strip.top(), list().viewport()->geometry().bottom());
    EXPECT_LE(strip.bottom(), list().rect().bottom());
    EXPECT_EQ(window->picFilter->parentWidget(), list().parentWidget());
}

TEST_F(TaskFilter, CtrlFOpensAnEmptyFieldFromAnyTab)
{
    // The process tab comes last, so the shortcut is tried from two other tabs and then from the
    // tab it leads to.
    for (const int tab : {0, 2, 1}) {
        window->SSTab1->setTab(tab);
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F,
                        Qt::ControlModifier);
        EXPECT_EQ(window->SSTab1->Tab(), frmMain::ProcessesTab) << "from tab " << tab;
        EXPECT_TRUE(fieldShown()) << "from tab " << tab;
        EXPECT_EQ(QApplication::focusWidget(), window->txtFilter) << "from tab " << tab;
        EXPECT_TRUE(window->txtFilter->text().isEmpty());
        EXPECT_EQ(shownNames().size(), 5);
        QTest::keyClick(window->txtFilter, Qt::Key_Escape);
        EXPECT_FALSE(fieldShown());
    }
}

struct MatchCase {
    const char* typed;
    std::vector<OptionalColumn> shown;
    QStringList names;
    const char* count;
};

TEST_F(TaskFilter, MatchesNameIdAndShownColumnsOfTextIgnoringCaseAndAccents)
{
    // Words match separately and in any order, so "fox fire" finds firefox. They may match in
    // different columns of one row: "system sleep" takes its user and its name. They may not be
    // spread over two rows: 600 is in sleep's command line and maria is firefox's user, so nothing
    // is found. "a" finds são-servidor only through its ã. "0" finds ids 10 and 20, while the 0 in
    // "sleep 600" stays out because that column is hidden.
    const MatchCase cases[] = {
        {"fire", {}, {"firefox", "firewalld"}, "2 de 5"},
        {"FIRE", {}, {"firefox", "firewalld"}, "2 de 5"},
        {"sao", {}, {"são-servidor"}, "1 de 5"},
        {"SÃO", {}, {"são-servidor"}, "1 de 5"},
        {"4242", {}, {"sleep"}, "1 de 5"},
        {"fox fire", {}, {"firefox"}, "1 de 5"},
        {"fire  zzz", {}, {}, "nenhum de 5"},
        {"a", {}, {"firewalld", "são-servidor", "bash"}, "3 de 5"},
        // A hidden column is not searched; a shown one is, as it shows.
        {"maria", {}, {}, "nenhum de 5"},
        {"maria", {OptionalColumn::User}, {"firefox"}, "1 de 5"},
        {"system sleep", {OptionalColumn::User}, {"sleep"}, "1 de 5"},
        {"--nofork", {OptionalColumn::CommandLine}, {"firewalld"}, "1 de 5"},
        {"600 maria", {OptionalColumn::User, OptionalColumn::CommandLine}, {}, "nenhum de 5"},
        // Figures are not searched: a digit would find them everywhere.
        {"0", {OptionalColumn::Memory}, {"firefox", "firewalld"}, "2 de 5"},
    };
    for (const MatchCase& match : cases) {
        SCOPED_TRACE(match.typed);
        for (const OptionalColumn shown : match.shown)
            show(shown);
        window->txtFilter->clear();
        typeInList(QString::fromUtf8(match.typed));
        EXPECT_EQ(shownNames(), match.names);
        EXPECT_EQ(count(), QString::fromUtf8(match.count));
        EXPECT_EQ(window->lblProcesses->text(), QStringLiteral("5")) << "\"Ativos:\" counts every process";
        QTest::keyClick(window->txtFilter, Qt::Key_Escape);
        // Toggled back, or the next case would search these columns too.
        for (const OptionalColumn shown : match.shown)
            show(shown);
    }
}

TEST_F(TaskFilter, LeavingBringsTheWholeListBackWithTheSelection)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Escape in the field", [this] { QTest::keyClick(window->txtFilter, Qt::Key_Escape); }},
        {"Escape in the list",
         [this] {
             list().setFocus();
             QTest::keyClick(&list(), Qt::Key_Escape);
         }},
        {"the last character deleted",
         [this] {
             // Emptying the field this way must close it, unlike Ctrl+F, which opens it empty and
             // leaves it open.
             while (!window->txtFilter->text().isEmpty())
                 QTest::keyClick(window->txtFilter, Qt::Key_Backspace);
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        selectProcess(QStringLiteral("sleep"));
        list().setFocus();
        typeInList(QStringLiteral("sl"));
        ASSERT_EQ(shownNames(), QStringList{QStringLiteral("sleep")});
        // The row moves from 3 to 0 when the filter applies and back on leaving, so the selection
        // has to follow the process and not the row number.
        EXPECT_EQ(selectedName(), QStringLiteral("sleep"));

        leave();

        EXPECT_FALSE(fieldShown());
        EXPECT_TRUE(window->txtFilter->text().isEmpty());
        EXPECT_EQ(shownNames().size(), 5);
        EXPECT_EQ(selectedName(), QStringLiteral("sleep"));
        EXPECT_EQ(QApplication::focusWidget(), &list());
    }
}

TEST_F(TaskFilter, RebuildsKeepTheFilter)
{
    const std::pair<const char*, std::function<void()>> rebuilds[] = {
        {"Atualizar", [this] { window->cmdRefresh->click(); }},
        {"the ten-second rebuild",
         [this] {
             // Called directly since SetUp stopped the timer. The snapshot is taken on a worker
             // thread, so the result has to be waited for.
             window->Timer2_Timer();
             waitForTheRebuildComing();
         }},
        {"a command",
         [this] {
             // The command acts on the selected row. The scripted snapshot still holds firefox
             // afterwards, so the same names are expected as for the other ways.
             selectProcess(QStringLiteral("firefox"));
             window->mnuEndProcess->trigger();
         }},
    };
    for (const auto& [way, rebuild] : rebuilds) {
        SCOPED_TRACE(way);
        listProcesses(everyone());
        typeInList(QStringLiteral("fire"));
        ASSERT_EQ(shownNames(), (QStringList{QStringLiteral("firefox"), QStringLiteral("firewalld")}));

        // One that matches comes, one that matched goes, one that does not match comes.
        fake.processes = {Process(10, "firefox"), Process(31, "são-servidor"), Process(4242, "sleep"),
                          Process(77, "bash"), Process(88, "firebird"), Process(99, "vim")};
        rebuild();
        QApplication::processEvents();

        EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("firefox"), QStringLiteral("firebird")}));
        EXPECT_EQ(count(), QStringLiteral("2 de 6"));
        EXPECT_EQ(window->lblProcesses->text(), QStringLiteral("6"));
        EXPECT_EQ(window->txtFilter->text(), QStringLiteral("fire"));
        EXPECT_TRUE(fieldShown());
        QTest::keyClick(window->txtFilter, Qt::Key_Escape);
        EXPECT_EQ(shownNames().size(), 6);
    }
}

TEST_F(TaskFilter, ASelectionFilteredOutLeavesNoTarget)
{
    selectProcess(QStringLiteral("bash"));
    typeInList(QStringLiteral("fire"));
    EXPECT_EQ(list().SelectedItem(), -1);

    // Drops the calls made by listing, so that what is counted below comes from the two commands.
    fake.calls.clear();
    window->mnuEndProcess->trigger();
    window->mnuPriority[1]->trigger();
    EXPECT_TRUE(fake.terminatedIds.empty());
    // rfind with position 0 tests for a prefix. No process may even be opened, whatever would have
    // been done with it.
    EXPECT_EQ(std::count_if(fake.calls.begin(), fake.calls.end(),
                            [](const std::string& call) { return call.rfind("OpenProcess(", 0) == 0; }),
              0);

    // Coming back, it is not chosen again behind the user's back either.
    QTest::keyClick(window->txtFilter, Qt::Key_Escape);
    EXPECT_EQ(list().SelectedItem(), -1);
}

TEST_F(TaskFilter, DownInTheFieldGoesToTheFirstMatchAndTabGoesAround)
{
    typeInList(QStringLiteral("fire"));
    QTest::keyClick(window->txtFilter, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &list());
    // Typing only made row 0 current; Down is what selects it.
    EXPECT_EQ(selectedName(), QStringLiteral("firefox"));

    QTest::keyClick(&list(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->txtFilter);
    QTest::keyClick(window->txtFilter, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list().header());
    QTest::keyClick(list().header(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->txtFilter);
    QTest::keyClick(window->txtFilter, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &list());
}

TEST_F(TaskFilter, SortingWorksInsideTheFilterAndAfterIt)
{
    typeInList(QStringLiteral("s"));
    const QStringList matched{QStringLiteral("são-servidor"), QStringLiteral("sleep"), QStringLiteral("bash")};
    ASSERT_EQ(shownNames(), matched);
    const int idSection = 2;
    QHeaderView& header = *list().header();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(idSection) + 5, header.height() / 2));
    // Ids sort as numbers: as text, 4242 would come before 77. mid leaves out the empty row.
    EXPECT_EQ(column(2).mid(0, 3), (QStringList{"31", "77", "4242"}));
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(idSection) + 5, header.height() / 2));
    EXPECT_EQ(shownNames(), (QStringList{"sleep", "bash", "são-servidor"}));

    // A rebuild keeps the order inside the filter, and the whole list comes back in it.
    window->Tasks().ListTasks();
    EXPECT_EQ(shownNames(), (QStringList{"sleep", "bash", "são-servidor"}));
    QTest::keyClick(window->txtFilter, Qt::Key_Escape);
    EXPECT_EQ(column(2).mid(0, 5), (QStringList{"4242", "77", "31", "20", "10"}));
    // The empty row is not sorted with the rest, and stays last in descending order too.
    EXPECT_TRUE(column(2).last().isEmpty());
}

TEST_F(TaskFilter, TheFieldIsNamedAndItsCountIsAnnouncedOnceTypingStops)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->txtFilter)->text(QAccessible::Name),
              QStringLiteral("Filtrar processos"));
    const toolkit::Notice& announcement = *window->picFilter->announcement();
    // Long enough for an announcement that is to come.
    const int wellPastThePause = 3 * toolkit::FilterStrip::PauseBeforeAnnouncingMs;

    typeInList(QStringLiteral("fir"));
    EXPECT_FALSE(announcement.isVisible()) << "announced while typing";
    QTest::keyClicks(window->txtFilter, QStringLiteral("e"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return announcement.isVisible(); }, wellPastThePause));
    EXPECT_EQ(announcement.text(), QStringLiteral("2 de 5"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->lblFilterCount)->text(QAccessible::Name),
              QStringLiteral("Processos encontrados: 2 de 5"));

    // A rebuild changes the count on screen, and announces nothing.
    window->picFilter->announcement()->hide();
    fake.processes.push_back(Process(88, "firebird"));
    window->cmdRefresh->click();
    EXPECT_EQ(window->lblFilterCount->text(), QStringLiteral("3 de 6"));
    // Checking the pending state as well shows that none will come later, without waiting out the
    // pause.
    EXPECT_FALSE(announcement.isVisible() || window->picFilter->announcementPending()) << "a rebuild is announced";

    // Nor is anything said once the tab is left before typing stops.
    QTest::keyClick(window->txtFilter, Qt::Key_Backspace);
    // "fire" becomes "fir", a typed change, so an announcement is due; without one waiting, the
    // next check would prove nothing.
    ASSERT_TRUE(window->picFilter->announcementPending());
    window->SSTab1->setTab(0);
    EXPECT_FALSE(window->picFilter->announcementPending()) << "to be announced on a hidden tab";
    window->SSTab1->setTab(frmMain::ProcessesTab);
    EXPECT_FALSE(announcement.isVisible() || window->picFilter->announcementPending());
}

} // namespace
