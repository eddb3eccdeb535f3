// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the task menu: the calls they make for the selected row's
// process, and the rebuild after each.

#include "TaskWindowFixture.h"

#include "platform/toolkit/Notice.h"

#include <string>

namespace {

// Drives the task menu's commands against a fake system and checks the recorded calls as text, in
// order. Set-up lists two processes; a test then selects a row, which also empties the call
// record, triggers a menu action, and reads what the fake recorded up to the snapshot that starts
// the rebuild. The fake also holds state that tests set beforehand, such as which ids are refused
// and with what error, and a hook run on calls that can change the process list in the middle of a
// command. Hooks capture locals by reference, so they are reset before those locals go away.
class TaskCommands : public TaskWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since listing the processes relies on what it prepares.
        TaskWindowTest::SetUp();
        // Row 0 is 4242 and row 1 has an id with the top bit set, which read as a signed 32-bit
        // number is -2147483646.
        listProcesses({Process(4242, "target", 8), Process(0x80000002u, "high bit", 8)});
    }

    // Selects a row and keeps only the calls made from here on.
    void select(int row)
    {
        list().selectRow(row);
        // Cleared after the selection, so calls from the listing or an earlier command cannot be
        // mistaken for the next command's.
        fake.calls.clear();
    }

    // The calls up to the rebuild, which must follow them.
    std::vector<std::string> callsBeforeRebuild()
    {
        // Stops at the first snapshot call, so calls of the rebuild itself are left out. Without a
        // snapshot the test is marked failed, yet the calls gathered so far are still returned.
        std::vector<std::string> before;
        for (const std::string& call : fake.calls) {
            if (call == "CreateToolhelp32Snapshot(2, 0)")
                return before;
            before.push_back(call);
        }
        ADD_FAILURE() << "the list was not rebuilt";
        return before;
    }
};

TEST_F(TaskCommands, EndTaskOpensForTerminateAndPassesExitCodeZero)
{
    select(0);
    window->mnuEndProcess->trigger();

    const std::vector<std::string> calls = callsBeforeRebuild();
    // An assertion rather than an expectation, because the indexing below needs exactly four
    // entries.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "OpenProcess(1, 0, 4242)");
    // The handle is read back from the window, so the expected texts hold whatever number the fake
    // handed out.
    const std::string opened = std::to_string(window->Tasks().ProcHandle);
    EXPECT_EQ(calls[1], "GetExitCodeProcess(" + opened + ")");
    EXPECT_EQ(calls[2], "TerminateProcess(" + opened + ", 0)");
    EXPECT_EQ(calls[3], "CloseHandle(" + opened + ")");
    EXPECT_EQ(fake.terminatedIds, (std::vector<platform::DWORD>{4242}));
    EXPECT_EQ(window->Tasks().ExitCode, 0u);
    EXPECT_EQ(fake.openHandleCount(), 0);
}

TEST_F(TaskCommands, EachPriorityEntrySetsItsClass)
{
    // The classes do not follow the menu order. The recorded call shows them in decimal: entry 1
    // must give 256, entry 2 gives 128, entry 3 gives 32 and entry 4 gives 64.
    const std::pair<int, platform::DWORD> cases[] = {{1, 0x100}, {2, 0x80}, {3, 0x20}, {4, 0x40}};
    for (const auto& [index, priorityClass] : cases) {
        SCOPED_TRACE(index);
        select(0);
        window->mnuPriority[std::size_t(index)]->trigger();

        const std::vector<std::string> calls = callsBeforeRebuild();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0], "OpenProcess(512, 0, 4242)");
        const std::string opened = std::to_string(window->Tasks().ProcHandle);
        EXPECT_EQ(calls[1], "SetPriorityClass(" + opened + ", " + std::to_string(priorityClass) + ")");
        EXPECT_EQ(calls[2], "CloseHandle(" + opened + ")");
        EXPECT_EQ(fake.priorityClasses[4242], priorityClass);
        EXPECT_EQ(window->Tasks().PriorityClass, priorityClass);
    }
    EXPECT_EQ(fake.openHandleCount(), 0);
}

TEST_F(TaskCommands, WaitingEventsRunBeforeTheRebuild)
{
    for (QAction* command : {window->mnuEndProcess, window->mnuPriority[1]}) {
        select(0);
        bool waitingEventRan = false;
        // A zero timer fires only once events are processed, so it can run before the rebuild only
        // if the command lets the event loop turn in between.
        QTimer::singleShot(0, window.get(), [&] { waitingEventRan = true; });
        // Stays empty if no snapshot is taken, so the comparison with true below also fails when
        // the rebuild is missing.
        std::optional<bool> ranBeforeRebuild;
        fake.onCall = [&](const std::string& call) {
            if (call.rfind("CreateToolhelp32Snapshot(", 0) == 0)
                ranBeforeRebuild = waitingEventRan;
        };
        command->trigger();
        fake.onCall = nullptr;
        EXPECT_EQ(ranBeforeRebuild, true) << command->text().toStdString();
    }
}

TEST_F(TaskCommands, ANegativeIdTextNamesTheSameThirtyTwoBits)
{
    // Row 1 holds the id above the signed range; the process ended must be 0x80000002, with no bit
    // lost on the way through the list's text.
    select(1);
    window->mnuEndProcess->trigger();
    EXPECT_EQ(fake.terminatedIds, (std::vector<platform::DWORD>{0x80000002u}));
}

TEST_F(TaskCommands, ChosenFromTheMenuOpenedByARightClick)
{
    const std::optional<ShownMenu> shown =
        menuDuring([&] { QTest::mouseClick(list().viewport(), Qt::RightButton, {}, pointOfRow(0)); },
                   [&] { window->mnuPriority[4]->trigger(); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(fake.priorityClasses[4242], 0x40u);
}

TEST_F(TaskCommands, AfterEndingAProcessTheNextCommandHasNoTarget)
{
    // Once 4242 is erased, 4243 moves up into row 1, the row that was selected. A selection kept
    // by row number would aim the next command at it.
    listProcesses({Process(100, "before"), Process(4242, "target"), Process(4243, "neighbour")});
    // The process is gone by the command's own rebuild.
    fake.onCall = [&](const std::string& call) {
        if (call.rfind("TerminateProcess(", 0) == 0)
            fake.processes.erase(fake.processes.begin() + 1);
    };
    select(1);
    window->mnuEndProcess->trigger();
    fake.onCall = nullptr;
    ASSERT_EQ(fake.terminatedIds, (std::vector<platform::DWORD>{4242}));
    EXPECT_EQ(list().SelectedItem(), -1);

    fake.calls.clear();
    window->mnuEndProcess->trigger();
    window->mnuPriority[4]->trigger();
    EXPECT_TRUE(fake.callsTo("OpenProcess").empty()) << "nothing reached the neighbour";
    EXPECT_EQ(fake.terminatedIds.size(), 1u);
}

TEST_F(TaskCommands, ARefusalIsSaidInTheStripWithItsReason)
{
    // The notice names the process by its name followed by its id in brackets.
    const QString target = "target (4242)";
    struct Case {
        const char* what;
        bool openRefused; // else the open succeeds and the command itself is refused
        platform::DWORD error;
        QAction* command;
        QString notice;
    };
    // The reason's words depend on the error, not on the step that failed: access denied reads the
    // same at the open and at the command. An error without words ends the sentence after the
    // target, with no colon.
    const Case cases[] = {
        {"another user's process", false, platform::DWORD(platform::ERROR_ACCESS_DENIED), window->mnuEndProcess,
         "Não foi possível finalizar " + target + ": permissão negada"},
        {"no right to open it", true, platform::DWORD(platform::ERROR_ACCESS_DENIED), window->mnuEndProcess,
         "Não foi possível finalizar " + target + ": permissão negada"},
        {"ended meanwhile", true, platform::DWORD(platform::ERROR_INVALID_PARAMETER), window->mnuEndProcess,
         "Não foi possível finalizar " + target + ": o processo já terminou"},
        {"no pidfd kept for it", true, platform::DWORD(platform::ERROR_TOO_MANY_OPEN_FILES), window->mnuEndProcess,
         "Não foi possível finalizar " + target + ": descritores esgotados"},
        {"listed from another pid namespace's /proc", true, platform::DWORD(platform::ERROR_FOREIGN_PID_NAMESPACE),
         window->mnuPriority[4],
         "Não foi possível mudar a prioridade de " + target + " para Baixa: o /proc é de outro namespace de PID"},
        {"a reason without words", false, platform::DWORD(platform::ERROR_GEN_FAILURE), window->mnuEndProcess,
         "Não foi possível finalizar " + target},
        {"raising without the right", false, platform::DWORD(platform::ERROR_ACCESS_DENIED), window->mnuPriority[1],
         "Não foi possível mudar a prioridade de " + target + " para Tempo real: permissão negada"},
        {"lowering a gone process", true, platform::DWORD(platform::ERROR_INVALID_PARAMETER), window->mnuPriority[4],
         "Não foi possível mudar a prioridade de " + target + " para Baixa: o processo já terminou"},
    };
    const QString usualStrip = window->Label19->text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sets are emptied, or an id left from the previous case could refuse this one at the
        // wrong step.
        fake.refusedProcessIds.clear();
        fake.refusedCommandIds.clear();
        (c.openRefused ? fake.refusedProcessIds : fake.refusedCommandIds).insert(4242);
        fake.refusalError = c.error;
        // Hidden first, so a visible strip below can only come from this command.
        window->lblNotice->hide();
        select(0);
        c.command->trigger();

        // The same sequence as ever: no question, no dialog, and a rebuild.
        const std::vector<std::string> calls = callsBeforeRebuild();
        EXPECT_EQ(calls.front(), c.command == window->mnuEndProcess ? "OpenProcess(1, 0, 4242)" : "OpenProcess(512, 0, 4242)");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(fake.terminatedIds.empty());
        EXPECT_TRUE(fake.priorityClasses.empty());
        EXPECT_EQ(fake.openHandleCount(), 0);

        EXPECT_TRUE(window->lblNotice->isVisible());
        // The name is set apart from the sentence, whichever way it runs.
        QString shown = window->lblNotice->text();
        // These are the Unicode isolate marks, U+2068 and U+2069, around the name; they are
        // invisible, and the expected sentences are written without them.
        shown.remove(QChar(0x2068)).remove(QChar(0x2069));
        EXPECT_EQ(shown, c.notice);
        EXPECT_EQ(window->Label19->text(), usualStrip);
    }
}

TEST_F(TaskCommands, TheNoticeGoesAfterAFewSecondsAndACommandCarriedOutSaysNothing)
{
    // The default duration is checked before the next line shortens it to keep the wait brief.
    EXPECT_EQ(window->lblNotice->shownForMs(), toolkit::Notice::ShownForMs);
    window->lblNotice->setShownForMs(200);
    fake.refusedCommandIds = {4242};
    select(0);
    window->mnuEndProcess->trigger();
    ASSERT_TRUE(window->lblNotice->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->lblNotice->isVisible(); }, 5000));

    fake.refusedCommandIds.clear();
    for (QAction* command : {window->mnuEndProcess, window->mnuPriority[3]}) {
        select(0);
        command->trigger();
        EXPECT_FALSE(window->lblNotice->isVisible()) << command->text().toStdString();
    }
}

TEST_F(TaskCommands, RowsThatNameNoProcessOpenNothingButRebuild)
{
    listProcesses({Process(4242, "target", 8)});
    // Begins with digits, so a lenient parse would yield process 42. The text is put back after a
    // command on this row, because the rebuild writes the row afresh.
    list().setText(0, 2, "42x");
    for (int row : {0, 1}) { // a malformed id text, then the trailing empty row
        SCOPED_TRACE(row);
        for (QAction* command : {window->mnuEndProcess, window->mnuPriority[3]}) {
            select(row);
            command->trigger();
            EXPECT_TRUE(fake.callsTo("OpenProcess").empty());
            EXPECT_FALSE(fake.callsTo("CreateToolhelp32Snapshot").empty()) << "rebuilt as usual";
            if (row == 0)
                list().setText(0, 2, "42x");
        }
    }
}

// The trailing empty row names no process: after a command it is neither
// the current row nor highlighted, whether the command was on the last
// process, chosen by keyboard, or on the empty row itself.
TEST_F(TaskCommands, AfterACommandTheTrailingRowIsNeitherCurrentNorHighlighted)
{
    struct Case {
        const char* what;
        int row;
        QAction* command;
        const char* current;
    };
    // In the first case 4242 in row 1 is removed, so row 1 becomes the trailing row and the
    // current row must fall back to 100. In the other two nothing is ended, row 2 stays the
    // trailing one, and the row above it, 4242, must be current.
    const Case cases[] = {
        {"ending the last process", 1, window->mnuEndProcess, "100"},
        {"ending on the empty row", 2, window->mnuEndProcess, "4242"},
        {"a priority on the empty row", 2, window->mnuPriority[3], "4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Listed again for each case, since the hook may have removed the last process.
        listProcesses({Process(100, "first"), Process(4242, "target")});
        fake.onCall = [&](const std::string& call) {
            if (call.rfind("TerminateProcess(", 0) == 0)
                fake.processes.pop_back();
        };
        list().setFocus();
        list().selectRow(c.row);
        // The menu key opens the menu; the entry is chosen from it.
        const std::optional<ShownMenu> shown =
            menuDuring([&] { QTest::keyClick(&list(), Qt::Key_F10, Qt::ShiftModifier); }, [&] { c.command->trigger(); });
        fake.onCall = nullptr;
        ASSERT_TRUE(shown);

        // Counted after the command, because ending a process shortens the list.
        const int trailing = rowCount() - 1;
        EXPECT_NE(list().currentRow(), trailing);
        EXPECT_FALSE(list().selectionModel()->isRowSelected(trailing));
        EXPECT_EQ(cell(list().currentRow(), 2), c.current);
    }
}

TEST_F(TaskCommands, NothingHappensWithoutASelectedRow)
{
    // Unlike the empty trailing row, which still leads to a rebuild, no selection at all must
    // leave the record empty, without even a snapshot.
    list().clearSelection();
    fake.calls.clear();
    window->mnuEndProcess->trigger();
    window->mnuPriority[2]->trigger();
    EXPECT_TRUE(fake.calls.empty());
}

} // namespace
