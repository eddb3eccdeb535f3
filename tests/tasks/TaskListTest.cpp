// SPDX-License-Identifier: GPL-3.0-or-later
// The task list: one row per process of the snapshot, the trailing empty row,
// and the two counters.

#include "TaskWindowFixture.h"

#include <QAccessible>

#include <algorithm>
#include <cstring>

using platform::PROCESSENTRY32;

namespace {

using TaskList = TaskWindowTest;

// Names come out in lower case, base priorities 8 and 13 as Normal and High, and the thread
// counter is the sum over the rows: 120 + 17 = 137.
TEST_F(TaskList, ShowsEachProcessThenOneEmptyRowAndTheCounters)
{
    listProcesses({Process(4, "System", 8, 120), Process(1234, "EXPLORER.EXE", 13, 17)});

    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(rowTexts(0), (QStringList{"system", "Normal", "4", "120"}));
    EXPECT_EQ(rowTexts(1), (QStringList{"explorer.exe", "High", "1234", "17"}));
    EXPECT_EQ(rowTexts(2), (QStringList{"", "", "", ""}));
    // A null QString compares equal to "", so the row check above cannot tell a missing sub-item
    // from an empty one; isNull can.
    EXPECT_TRUE(list().text(2, 1).isNull()) << "the empty row has no sub-items";
    EXPECT_EQ(window->lblProcesses->text(), "2");
    EXPECT_EQ(window->lblThreads->text(), "137");
}

TEST_F(TaskList, TakesOneSnapshotAndClosesIt)
{
    listProcesses({});
    fake.calls.clear();
    listProcesses({Process(10, "a"), Process(11, "b")});

    // Two processes take five calls: the snapshot, First for the first process, Next for the
    // second, a last Next that finds no more, and the close. ASSERT, since the lines below index
    // the list.
    ASSERT_EQ(fake.calls.size(), 5u);
    EXPECT_EQ(fake.calls[0], "CreateToolhelp32Snapshot(2, 0)");
    // The handle is not known beforehand, so its three characters are cut out of the first call
    // that names it; the later calls must repeat them.
    const std::string snapshot = fake.calls[1].substr(std::strlen("Process32First("), 3);
    EXPECT_EQ(fake.calls[1], "Process32First(" + snapshot + ", 296)");
    EXPECT_EQ(fake.calls[2], "Process32Next(" + snapshot + ", 296)");
    EXPECT_EQ(fake.calls[3], "Process32Next(" + snapshot + ", 296)");
    EXPECT_EQ(fake.calls[4], "CloseHandle(" + snapshot + ")");
    EXPECT_EQ(fake.openHandleCount(), 0);
}

struct NameCase {
    const char* what;
    std::string exeFile;
    QString shown;
};

// The names of either platform: controls and invisible format characters
// show as marks, so that no name can pose as another.
const std::vector<NameCase> PosingNames = {
    {"a right-to-left override", "abc\u202Egnp.exe-tail", "abc<U+202E>gnp.exe-tail"},
    {"a terminal escape", "\x1B[31mRED", "<U+001B>[31mred"},
    {"a zero-width space", "ss\u200Bhd", "ss<U+200B>hd"},
    {"joiners, a word joiner and a byte order mark", "s\u200Cs\u200Dh\u2060d\uFEFF",
     "s<U+200C>s<U+200D>h<U+2060>d<U+FEFF>"},
};

class TaskNames : public TaskWindowTest {
protected:
    // Lists a process for each case and checks the name of its row.
    void expectNames(const std::vector<NameCase>& cases)
    {
        std::vector<PROCESSENTRY32> processes;
        for (const NameCase& c : cases)
            processes.push_back(Process(platform::DWORD(processes.size() + 1), c.exeFile));
        listProcesses(processes);
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(cell(int(i), 0), cases[i].shown) << cases[i].what;
    }
};

// The fake's version record fails, and the window takes the system for
// Windows, whose snapshot may give full paths.
TEST_F(TaskNames, WindowsRules)
{
    // The explicit length 24 keeps the NUL and the 19 characters after it, which a plain literal
    // would lose. The name has to end at the NUL before the path is cut: cutting at the last
    // backslash first would give "other.exe".
    std::vector<NameCase> cases = {
        {"a bare name in upper case", "NOTEPAD.EXE", "notepad.exe"},
        {"a full path", "C:\\WINDOWS\\System32\\SVCHOST.EXE", "svchost.exe"},
        {"text after the first NUL", std::string("init\0C:\\hidden\\other.exe", 24), "init"},
        {"a slash is no separator", "kworker/0:1H", "kworker/0:1h"},
        {"UTF-8 text", "Ação.EXE", "ação.exe"},
        {"a name that fills the field", std::string(260, 'X'), QString(260, 'x')},
    };
    cases.insert(cases.end(), PosingNames.begin(), PosingNames.end());
    expectNames(cases);
}

// On Linux a process names itself, and a backslash is part of the name.
class LinuxTaskNames : public TaskNames {
protected:
    // The version is scripted before TaskNames::SetUp, because that builds the window over the
    // same services.
    void SetUp() override
    {
        platform::OSVERSIONINFOEX version;
        version.dwPlatformId = platform::VER_PLATFORM_LINUX;
        fake.version = version;
        TaskNames::SetUp();
    }
};

TEST_F(LinuxTaskNames, ABackslashIsPartOfTheName)
{
    // Upper case is still lowered and a NUL still ends the name, but a backslash no longer cuts
    // it: C:\Apps\a.exe keeps its whole path.
    std::vector<NameCase> cases = {
        {"a backslash does not cut the name", "kw\\sshd", "kw\\sshd"},
        {"nor does a path of backslashes", "C:\\Apps\\a.exe", "c:\\apps\\a.exe"},
        {"a slash is no separator", "kworker/0:1H", "kworker/0:1h"},
        {"text after the first NUL", std::string("init\0kw\\sshd", 12), "init"},
    };
    cases.insert(cases.end(), PosingNames.begin(), PosingNames.end());
    expectNames(cases);
}

TEST_F(TaskNames, ScreenReadersReadThemAsShown)
{
    expectNames(PosingNames);

    // Every cell of the list's accessible table, header included.
    QStringList spoken;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list());
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < table->childCount(); ++i)
        spoken << table->child(i)->text(QAccessible::Name);
    // A name cell is read as the word "Processos" followed by the text shown, marks included.
    for (const NameCase& c : PosingNames)
        EXPECT_TRUE(spoken.contains(QStringLiteral("Processos ") + c.shown)) << c.what << ": " << spoken.join('|').toStdString();
    // Joined with nothing between, so that the only characters tested are those a screen reader
    // would get.
    const QString all = spoken.join(QString());
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    })) << "a control or format character reaches the screen reader";
}

TEST_F(TaskList, PriorityNamesFromTheTableAndNoneOutsideIt)
{
    // Base priorities 10 and 0 have no name in the table; the seventh text expected below belongs
    // to the trailing empty row.
    listProcesses({Process(1, "a", 24), Process(2, "b", 13), Process(3, "c", 8), Process(4, "d", 4),
                   Process(5, "e", 10), Process(6, "f", 0)});

    // An unknown base priority shows no name, not the name of the row before.
    EXPECT_EQ(column(1), (QStringList{"Realtime", "High", "Normal", "Idle", "", "", ""}));
}

TEST_F(TaskList, IdsAndThreadsAsSignedDecimals)
{
    // The 32-bit values are shown as signed: 0x80000001 is 2147483649, less 4294967296 gives
    // -2147483647, and 0xFFFFFFFF gives -1. An id of 0 is still written out.
    listProcesses({Process(0x80000001u, "a", 8, 0xFFFFFFFFu), Process(0, "idle", 0, 0)});

    EXPECT_EQ(rowTexts(0).mid(2), (QStringList{"-2147483647", "-1"}));
    EXPECT_EQ(rowTexts(1).mid(2), (QStringList{"0", "0"}));
}

TEST_F(TaskList, EmptyOrFailedSnapshotLeavesOnlyTheEmptyRow)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed snapshot" : "empty snapshot");
        // One row is listed first, so that a row left over would show. On the second pass this
        // still succeeds, as snapshotFails is set after it.
        listProcesses({Process(1, "a")});
        fake.snapshotFails = fails;
        fake.calls.clear();
        listProcesses({});

        ASSERT_EQ(rowCount(), 1);
        EXPECT_EQ(cell(0, 0), "");
        EXPECT_EQ(window->lblProcesses->text(), "0");
        EXPECT_EQ(window->lblThreads->text(), "0");
        // The handle is closed whatever it is.
        EXPECT_EQ(fake.callsTo("CloseHandle").size(), 1u);
    }
}

TEST_F(TaskList, RebuildingTwiceLeavesOneSetOfRows)
{
    // The second listing has to replace the rows and restart the counter; adding to them would
    // give four processes and a count of 4.
    const std::vector<PROCESSENTRY32> processes{Process(1, "a"), Process(2, "b")};
    listProcesses(processes);
    listProcesses(processes);

    EXPECT_EQ(column(0), (QStringList{"a", "b", ""}));
    EXPECT_EQ(window->lblProcesses->text(), "2");
}

TEST_F(TaskList, CountersGoBeyondSixteenBits)
{
    // The totals here, 40000 and 33000, are beyond 32767, the largest signed 16-bit value.
    listProcesses({Process(1, "a", 8, 20000), Process(2, "b", 8, 20000)});
    EXPECT_EQ(window->lblThreads->text(), "40000");

    // All share id 7 and each is still counted: equal ids are not merged.
    std::vector<PROCESSENTRY32> many(33000, Process(7, "many"));
    listProcesses(many);
    EXPECT_EQ(window->lblProcesses->text(), "33000");
    EXPECT_EQ(window->lblThreads->text(), "33000");
}

} // namespace
