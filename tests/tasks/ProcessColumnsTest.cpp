// SPDX-License-Identifier: GPL-3.0-or-later
// The optional columns of the task list on scripted processes: the header's
// menu "Colunas" shows and hides them, each sorts by its value, and the CPU
// share comes from two snapshots.

#include "TaskWindowFixture.h"

#include "platform/Sid.h"
#include "platform/toolkit/ListHeader.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QContextMenuEvent>
#include <QHeaderView>

namespace {

using platform::FakeProcessFigures;

// Figures in the Portuguese of the window: "12,5 %", "204.800".
class InPortuguese {
public:
    // Members are initialised before this body runs, so m_previous already holds the earlier
    // default when the new one is set.
    InPortuguese() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~InPortuguese() { QLocale::setDefault(m_previous); }

private:
    // Default-constructed, a QLocale copies the default of that moment; the destructor puts this
    // copy back, so the change lasts only as long as the object.
    QLocale m_previous;
};

constexpr platform::ULONGLONG Second = 10'000'000; // in FILETIME units
constexpr platform::ULONGLONG MiB = 1024 * 1024;

// Three scripted processes whose order by memory, by owner and by command line each differs from
// the order they were listed in, so that a sort cannot pass by doing nothing.
class ProcessColumns : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        fake.accounts = {{"S-1-5-21-7-1001", "maria"}, {"S-1-5-18", "SYSTEM"}};
        // By process id: creation time, two processor times, memory in bytes, the owner's SID and
        // the command line. Alpha and gamma share an owner, which the sorting and the account
        // lookups rely on.
        fake.figures = {
            {10, {100, 0, 0, 200 * MiB, "S-1-5-21-7-1001", "C:\\Apps\\alpha.exe --quiet"}},
            {20, {200, 0, 0, 50 * MiB, "S-1-5-18", "C:\\Windows\\beta.exe"}},
            {30, {300, 0, 0, 900 * MiB, "S-1-5-21-7-1001", "C:\\Apps\\gamma.exe"}},
        };
        fake.tickCounts = {1000};
        listProcesses({Process(10, "alpha.exe"), Process(20, "beta.exe"), Process(30, "gamma.exe")});
    }

    QHeaderView& header() { return *list().header(); }
    QStringList captions()
    {
        QStringList shown;
        for (int column = 0; column < list().columnCount(); ++column)
            shown << list().columnCaption(column);
        return shown;
    }
    // Gives -1 for a column that is not shown.
    int columnNamed(const QString& caption) { return int(captions().indexOf(caption)); }

    // Opens the header's menu with open, notes the entries' check marks and
    // picks entry pick (1 to 4; 0 picks none). None when no menu opened.
    std::optional<std::array<bool, 5>> columnsMenuDuring(const std::function<void()>& open, int pick)
    {
        // Stays empty unless the callback below runs, which is how callers learn that no menu
        // opened. Slot 0 is unused, since the entries count from 1.
        std::optional<std::array<bool, tasks::OptionalColumnCount + 1>> shown;
        openedDuring(*window->mnuPopupColumns, open, [&] {
            std::array<bool, tasks::OptionalColumnCount + 1> checked{};
            // The marks are read before the pick, because triggering an entry changes its mark:
            // callers see the state the menu opened with.
            for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
                checked[std::size_t(index)] = window->mnuColumn[std::size_t(index)]->isChecked();
            shown = checked;
            // The menu is closed even when nothing is picked; trigger() then activates the entry
            // without needing it on screen.
            window->mnuPopupColumns->close();
            if (pick)
                window->mnuColumn[std::size_t(pick)]->trigger();
        });
        return shown;
    }
    void rightClickHeader()
    {
        const QPoint at(header().sectionViewportPosition(1) + 5, header().height() / 2);
        // The event is sent to the viewport, so its position is in viewport coordinates. sendEvent
        // delivers it before returning, so a local event is enough.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, header().viewport()->mapToGlobal(at));
        QApplication::sendEvent(header().viewport(), &click);
    }
    std::optional<std::array<bool, 5>> pickFromHeader(int pick)
    {
        return columnsMenuDuring([&] { rightClickHeader(); }, pick);
    }
    void clickCaption(int column)
    {
        // Five pixels inside the section, off the boundary where a header may take a press as the
        // start of a resize.
        QTest::mouseClick(header().viewport(), Qt::LeftButton, {},
                          QPoint(header().sectionViewportPosition(column) + 5, header().height() / 2));
    }
    // The process names in the order the list shows them.
    QStringList names()
    {
        // The list also has a row with no process name; it is dropped here so that tests compare
        // processes only.
        QStringList shown = column(0);
        shown.removeAll(QString());
        return shown;
    }

    // Built with the fixture, before SetUp runs, and destroyed after TearDown, so the whole test
    // formats its figures in this locale.
    InPortuguese portuguese;
};

// SetUp has already listed three processes, so the empty call logs show that listing without
// optional columns opens no process and reads no clock.
TEST_F(ProcessColumns, NoneIsShownAtStartAndNothingIsAskedForThem)
{
    EXPECT_EQ(captions(), (QStringList{"Processos", "Prioridade", "Identificação", "Máxima/carga"}));
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        EXPECT_FALSE(window->mnuColumn[std::size_t(index)]->isChecked()) << index;
    EXPECT_TRUE(fake.callsTo("OpenProcess").empty());
    EXPECT_TRUE(fake.callsTo("GetTickCount64").empty());
}

TEST_F(ProcessColumns, EachColumnAppearsSortsByItsValueAndVanishes)
{
    struct Case {
        int menuIndex;
        const char* caption;
        QStringList cells;       // of alpha, beta, gamma as listed
        QStringList firstSorted; // the names after a first click on the caption
    };
    // Memory shows in KiB, 200 MiB being 204.800, and sorts largest first; the texts sort
    // ascending. Both rows of maria compare equal and keep their listed order, alpha before gamma.
    const Case cases[] = {
        {2, "Memória", {"204.800", "51.200", "921.600"}, {"gamma.exe", "alpha.exe", "beta.exe"}},
        {3, "Usuário", {"maria", "SYSTEM", "maria"}, {"alpha.exe", "gamma.exe", "beta.exe"}},
        {4,
         "Linha de comando",
         {"C:\\Apps\\alpha.exe --quiet", "C:\\Windows\\beta.exe", "C:\\Apps\\gamma.exe"},
         {"alpha.exe", "gamma.exe", "beta.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::optional<std::array<bool, 5>> before = pickFromHeader(c.menuIndex);
        ASSERT_TRUE(before) << "the header's menu opens on a right click";
        EXPECT_FALSE((*before)[std::size_t(c.menuIndex)]);

        ASSERT_EQ(list().columnCount(), 5) << "the column joins the list's right end";
        EXPECT_EQ(list().columnCaption(4), c.caption);
        EXPECT_TRUE(window->mnuColumn[std::size_t(c.menuIndex)]->isChecked());
        // The extra empty string is the row without a process, which has no value in this column
        // either.
        EXPECT_EQ(column(4), c.cells + QStringList{QString()});

        clickCaption(4);
        EXPECT_EQ(names(), c.firstSorted);

        // Picking the same entry again hides the column. The marks returned are those from before
        // the pick, so the entry still counts as checked.
        const std::optional<std::array<bool, 5>> shown = pickFromHeader(c.menuIndex);
        ASSERT_TRUE(shown);
        EXPECT_TRUE((*shown)[std::size_t(c.menuIndex)]);
        EXPECT_EQ(list().columnCount(), 4);
        EXPECT_EQ(list().sortedColumn(), -1) << "rows sorted by a column that goes keep the order added";
        EXPECT_EQ(names(), (QStringList{"alpha.exe", "beta.exe", "gamma.exe"}));
    }
}

TEST_F(ProcessColumns, ShownColumnsStandInTheOrderTheyWereShown)
{
    pickFromHeader(4);
    pickFromHeader(1);
    pickFromHeader(2);
    EXPECT_EQ(captions().mid(4), (QStringList{"Linha de comando", "CPU", "Memória"}));
    // Hiding the middle column closes the gap: memory moves from column 6 to column 5, and the
    // cell checked below shows that the values moved with the caption.
    pickFromHeader(1);
    EXPECT_EQ(captions().mid(4), (QStringList{"Linha de comando", "Memória"}));
    EXPECT_EQ(cell(0, 5), "204.800");
}

TEST_F(ProcessColumns, TheRowsKeepTheTaskMenuAndTheHeaderOpensOnlyItsOwn)
{
    pickFromHeader(2);
    EXPECT_TRUE(rightClickAt(pointOfRow(1))) << "a right click on a row opens the task menu";
    EXPECT_EQ(list().SelectedItem(), 1);
    // The header's menu, not the task menu, on a right click on the header.
    EXPECT_FALSE(menuDuring([&] { pickFromHeader(0); }));
    // Without this, the check above would also pass if a right click on the header opened no menu
    // at all.
    EXPECT_TRUE(pickFromHeader(0));
}

TEST_F(ProcessColumns, TheMenuKeyAndShiftF10OpenTheMenuFromTheFocusedHeader)
{
    // A widget gets the keyboard focus only while its window is active.
    window->activateWindow();
    header().setFocus(Qt::TabFocusReason);
    // The menu key reaches a widget as a context menu event with a keyboard reason, while
    // Shift+F10 is sent as a plain key press to the header itself.
    const std::function<void()> keys[] = {
        [&] {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), header().mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(header().viewport(), &menuKey);
        },
        [&] { QTest::keyClick(&header(), Qt::Key_F10, Qt::ShiftModifier); },
    };
    // Each key picks "CPU": the first shows it, the second hides it again.
    EXPECT_TRUE(columnsMenuDuring(keys[0], 1));
    ASSERT_EQ(list().columnCount(), 5);
    EXPECT_EQ(list().columnCaption(4), "CPU");
    EXPECT_TRUE(columnsMenuDuring(keys[1], 1));
    EXPECT_EQ(list().columnCount(), 4);
}

TEST_F(ProcessColumns, TheFocusedHeaderSortsByTheMarkedColumn)
{
    pickFromHeader(2);
    header().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&header(), Qt::Key_End);
    // End marks the last section without sorting by it; Space and Return sort by whichever section
    // is marked. The cast relies on the list's header being a ListHeader.
    EXPECT_EQ(static_cast<toolkit::ListHeader&>(header()).markedSection(), 4);
    QTest::keyClick(&header(), Qt::Key_Space);
    EXPECT_EQ(list().sortedColumn(), 4);
    EXPECT_EQ(names(), (QStringList{"gamma.exe", "alpha.exe", "beta.exe"}));
    QTest::keyClick(&header(), Qt::Key_Left);
    QTest::keyClick(&header(), Qt::Key_Return);
    EXPECT_EQ(list().sortedColumn(), 3);
}

TEST_F(ProcessColumns, FiguresAreAskedOncePerProcessAndRebuildWhileShown)
{
    const auto opened = [&] { return fake.callsTo("OpenProcess").size(); };
    pickFromHeader(1);
    pickFromHeader(3);
    // The picks above rebuilt the list and logged calls of their own; only the next rebuild is to
    // be counted.
    fake.calls.clear();
    const int handles = fake.openHandleCount();
    window->Tasks().ListTasks();
    // Two columns are shown but three processes are opened, not six: one opening serves both
    // columns.
    EXPECT_EQ(opened(), 3u);
    for (const std::string& call : fake.callsTo("OpenProcess"))
        EXPECT_EQ(call.rfind("OpenProcess(4096, 0, ", 0), 0u) << call;
    // Three processes have two different owners, so the second maria must come from the first
    // lookup.
    EXPECT_EQ(fake.callsTo("LookupAccountSidW").size(), 2u) << "each account once per rebuild";
    EXPECT_EQ(fake.openHandleCount(), handles) << "every process and token handle is closed again";

    pickFromHeader(1);
    pickFromHeader(3);
    fake.calls.clear();
    window->Tasks().ListTasks();
    EXPECT_EQ(opened(), 0u) << "no column shown, no process opened";
}

// The CPU share of each process between two scripted snapshots, in per cent
// of one processor.
TEST_F(ProcessColumns, TheCpuShareComesFromTwoSnapshots)
{
    // Clock readings in milliseconds. The snapshots lie 2 s apart, so a share is the processor
    // time used between them divided by 2 s.
    fake.tickCounts = {1000, 3000};
    pickFromHeader(1); // the first snapshot, at 1000 ms
    const int cpu = columnNamed("CPU");
    ASSERT_EQ(cpu, 4);
    EXPECT_EQ(column(cpu), (QStringList{"", "", "", ""})) << "nothing to compare with yet";

    // 2 s later: alpha used half a second, beta three seconds on its
    // threads, gamma ended and a new process took its id, delta is new.
    fake.figures[10].user = Second / 2;
    // Kernel and user time add up: 1 s + 2 s over 2 s gives 150 %, as the share is of one
    // processor and is not capped at 100.
    fake.figures[20].kernel = Second;
    fake.figures[20].user = 2 * Second;
    // The id alone does not identify a process. With another creation time it counts as a new one,
    // so its cell stays empty instead of showing 0 %.
    fake.figures[30].creation = 999;
    // Delta has used a second already, but no earlier snapshot holds it, so that second gives no
    // share.
    fake.figures[40] = {400, Second, 0, MiB, "S-1-5-18", "delta.exe"};
    listProcesses({Process(10, "alpha.exe"), Process(20, "beta.exe"), Process(30, "gamma.exe"),
                   Process(40, "delta.exe")});
    EXPECT_EQ(column(cpu), (QStringList{"25,0 %", "150,0 %", "", "", ""}));

    clickCaption(cpu);
    EXPECT_EQ(list().sortedOrder(), Qt::DescendingOrder) << "the largest share first";
    EXPECT_EQ(names(), (QStringList{"beta.exe", "alpha.exe", "gamma.exe", "delta.exe"}))
        << "a process without a share comes last";
    // The second click reverses only the rows that have a share; those without one stay last in
    // both directions.
    clickCaption(cpu);
    EXPECT_EQ(names(), (QStringList{"alpha.exe", "beta.exe", "gamma.exe", "delta.exe"}));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list());
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleInterface* share = table->tableInterface()->cellAt(0, cpu);
    ASSERT_TRUE(share);
    EXPECT_EQ(share->text(QAccessible::Name), "CPU: 25,0 %");
}

TEST_F(ProcessColumns, RebuildsCloseTogetherCompareWithTheLastOneASecondBefore)
{
    fake.tickCounts = {1000, 3000, 3200};
    pickFromHeader(1);
    fake.figures[10].user = Second; // 1 s of 2 s
    window->Tasks().ListTasks();
    EXPECT_EQ(cell(0, 4), "50,0 %");
    fake.figures[10].user = Second + Second / 10; // 1.1 s of 2.2 s, not 0.1 s of 0.2 s
    window->Tasks().ListTasks();
    EXPECT_EQ(cell(0, 4), "50,0 %");
}

TEST_F(ProcessColumns, TheSelectedProcessStaysSelectedAsItsShareMovesIt)
{
    // One second between snapshots, so tenths of a second used read directly as tens of per cent.
    fake.tickCounts = {1000, 2000, 3000};
    pickFromHeader(1);
    // Gamma gets 50 %, alpha 10 % and beta 0 %, which puts alpha in row 1, the row selected below.
    fake.figures[10].user = Second / 10;
    fake.figures[30].user = Second / 2;
    window->Tasks().ListTasks();
    clickCaption(4);
    ASSERT_EQ(names(), (QStringList{"gamma.exe", "alpha.exe", "beta.exe"}));
    list().selectRow(1);

    // The times are running totals: alpha used 0.9 s since the last snapshot, gamma and beta
    // nothing, so those two tie and fall back to their listed order.
    fake.figures[10].user = Second; // alpha now leads
    window->Tasks().ListTasks();
    // Lets queued events run first, so that a selection change still pending would show in the
    // checks.
    QApplication::processEvents();
    ASSERT_EQ(names(), (QStringList{"alpha.exe", "beta.exe", "gamma.exe"}));
    ASSERT_GE(list().SelectedItem(), 0);
    EXPECT_EQ(list().text(list().SelectedItem(), 0), "alpha.exe");
}

TEST_F(ProcessColumns, OwnersAndCommandLinesShowAsPlainText)
{
    const QString rightToLeftOverride(QChar(0x202E));
    fake.accounts["S-1-5-21-7-1001"] = "ana" + rightToLeftOverride.toStdString() + "toor";
    // As long as a Windows path may be; a Linux command line comes cut.
    fake.figures[10].imageName = "alpha.exe \x1b[2J " + std::string(32'000, 'x');
    fake.figures[20].owner = "S-1-22-1-1234"; // a Unix user without a name
    fake.figures[30].owner = "S-1-5-21-9-9";  // an account the system cannot name
    // Owner is shown first and command line second, so they are columns 4 and 5.
    pickFromHeader(3);
    pickFromHeader(4);
    // Control and direction characters appear as their code in angle brackets, a Unix user's SID
    // as its last number, and an unknown account as the SID itself.
    EXPECT_EQ(column(4).mid(0, 3), (QStringList{"ana<U+202E>toor", "1234", "S-1-5-21-9-9"}));
    const QString commandLine = cell(0, 5);
    EXPECT_TRUE(commandLine.startsWith("alpha.exe <U+001B>[2J xxx")) << commandLine.left(40).toStdString();
    EXPECT_TRUE(commandLine.endsWith(QChar(0x2026)));
    EXPECT_LE(commandLine.size(), 1024);
}

} // namespace
