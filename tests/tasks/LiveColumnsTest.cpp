// SPDX-License-Identifier: GPL-3.0-or-later
// The task list's optional columns over the running system, for children
// the test starts itself, against what ps reports of them.

#include "ChildProcess.h"

#include "platform/linux/LinuxServices.h"
#include "platform/toolkit/DisplayText.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/NumberFormat.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Checks the optional columns of the real main window against the running system. The tests start
// children with known behaviour: one spins, one holds memory and one carries very long arguments.
// The first test turns on the optional columns, lets time pass, lists again and compares the cells
// with one line of ps output per child, parsed into this struct. The second follows a long command
// line to the two places where it is cut, the list's cell and the text the backend returns. Rows
// are found by process id and columns by caption, so both must be on show before a cell is read.
struct PsLine {
    double cpu = 0; // per cent of one processor over the process's life
    long residentKb = 0;
    std::string user;
    std::string args;
};

// Returns nothing when ps cannot be started or prints no line for the process, as when it has
// ended.
std::optional<PsLine> Ps(pid_t process)
{
    // The empty headings leave just the process's line, the C locale fixes the decimal point, and
    // -ww keeps ps from cutting the arguments. args comes last because it may contain spaces and
    // is read as the rest of the line.
    const std::string command = "LC_ALL=C ps -ww -o pcpu=,rss=,user:64=,args= -p " + std::to_string(process);
    FILE* output = ::popen(command.c_str(), "r");
    if (!output)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, count);
    ::pclose(output);
    std::istringstream line(text);
    PsLine ps;
    if (!(line >> ps.cpu >> ps.residentKb >> ps.user))
        return std::nullopt;
    std::getline(line >> std::ws, ps.args);
    return ps;
}

// The second field of statm counts resident pages: 25600 pages of 4 KiB give 102400, which is 100
// * 1024. An unreadable file gives 0.
long ResidentKb(pid_t process)
{
    std::ifstream statm("/proc/" + std::to_string(process) + "/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class LiveColumns : public ::testing::Test {
protected:
    // Searches the list as it stands, without rebuilding it. Asking for all matches makes a
    // duplicate id give -1, just like a missing one.
    int rowOf(pid_t process)
    {
        QAbstractItemModel& rows = *window.lstTasks->model();
        const QModelIndexList found =
            rows.match(rows.index(0, 2), Qt::DisplayRole, QString::number(process), -1, Qt::MatchExactly);
        return found.size() == 1 ? found.first().row() : -1;
    }
    int columnNamed(const char* caption)
    {
        for (int column = 0; column < window.lstTasks->columnCount(); ++column)
            if (window.lstTasks->columnCaption(column) == QString::fromUtf8(caption))
                return column;
        return -1;
    }

    // Declared before the window, which is built on it, and therefore destroyed after it.
    platform::LinuxServices services;
    frmMain window{services};
};

TEST_F(LiveColumns, ChildrenShowWhatPsReportsOfThem)
{
    ChildProcess spinner(1, {"spin"});
    ChildProcess holder(1, {"hold", "100"});
    // Waits up to 1000 times 10 ms, ten seconds in all, for the holder to touch its memory.
    for (int wait = 0; wait < 1000 && ResidentKb(holder.id()) < 100 * 1024; ++wait)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(ResidentKb(holder.id()), 100 * 1024) << "the child did not fill its memory";

    window.Show();
    window.SSTab1->setTab(1);
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        window.Tasks().mnuColumn_Click(index);
    // Gives the CPU share a stretch of time to be measured over. ps is asked right after the
    // listing, so that both describe nearly the same moment.
    std::this_thread::sleep_for(2s);
    window.Tasks().ListTasks();
    const std::optional<PsLine> spinning = Ps(spinner.id());
    const std::optional<PsLine> holding = Ps(holder.id());
    ASSERT_TRUE(spinning && holding);

    const int cpu = columnNamed("CPU");
    const int memory = columnNamed("Memória");
    const int user = columnNamed("Usuário");
    const int commandLine = columnNamed("Linha de comando");
    // Greater than 0 rules out the -1 of a missing caption as well as the name column.
    ASSERT_TRUE(cpu > 0 && memory > 0 && user > 0 && commandLine > 0);
    struct Child {
        const char* what;
        pid_t id;
        const PsLine& ps;
    };
    for (const Child& child : {Child{"spinner", spinner.id(), *spinning}, Child{"holder", holder.id(), *holding}}) {
        SCOPED_TRACE(child.what);
        const int row = rowOf(child.id);
        ASSERT_GE(row, 0);
        EXPECT_EQ(window.lstTasks->text(row, commandLine).toStdString(), child.ps.args);
        EXPECT_EQ(window.lstTasks->text(row, user).toStdString(), child.ps.user);
        // The list shows stat's figure, which the kernel sums quickly from
        // counters per processor, each up to a batch of pages behind; ps
        // reads the exact sum from statm.
        const double residentKb = toolkit::ParseNumber(window.lstTasks->text(row, memory));
        // sysconf gives -1 when it cannot tell, which would make the slack negative.
        const double processors = double(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
        // With 4 KiB pages, 8 processors allow 8 * 32 * 4 = 1024 KiB; from 17 processors on the
        // batch is twice their number, so 32 allow 32 * 64 * 4 = 8192 KiB.
        const double slackKb = processors * std::max(32.0, 2 * processors) * double(::sysconf(_SC_PAGESIZE) / 1024);
        EXPECT_NEAR(residentKb, double(child.ps.residentKb), slackKb);
        ASSERT_TRUE(window.lstTasks->text(row, cpu).endsWith(" %")) << window.lstTasks->text(row, cpu).toStdString();
    }
    // Drops the two characters of " %", whose presence the loop above has asserted for both
    // children.
    const auto shareOf = [&](pid_t process) { return toolkit::ParseNumber(window.lstTasks->text(rowOf(process), cpu).chopped(2)); };
    EXPECT_GE(ResidentKb(holder.id()), 100 * 1024);
    EXPECT_GT(toolkit::ParseNumber(window.lstTasks->text(rowOf(holder.id()), memory)), 100 * 1024.0);
    // ps averages over the child's life, the list over the last two seconds
    // of it; the spinner spun all along, on one processor at most.
    EXPECT_GE(shareOf(spinner.id()), 0.5 * spinning->cpu) << "ps: " << spinning->cpu;
    // One processor kept fully busy is 100; the other five points allow for inexact timing.
    EXPECT_LE(shareOf(spinner.id()), 105.0);
    EXPECT_LT(shareOf(holder.id()), 5.0);
}

TEST_F(LiveColumns, OfALongCommandLineOnlyWhatShowsIsKept)
{
    // 128 KiB of arguments, as an unprivileged user may give every process
    // of hundreds.
    const std::string first(64 * 1024, 'x');
    // Split in two because Linux limits a single argument to 32 pages, which is 128 KiB with 4 KiB
    // pages, the ending null included.
    ChildProcess child(1, {"pad", first, std::string(64 * 1024, 'y')});
    window.Show();
    window.SSTab1->setTab(1);
    window.Tasks().mnuColumn_Click(4);
    const int row = rowOf(child.id());
    ASSERT_GE(row, 0);
    const QString shown = window.lstTasks->text(row, columnNamed("Linha de comando"));
    // The full length includes the ellipsis checked below, so the text is cut one character
    // earlier to make room for it.
    EXPECT_EQ(shown.size(), toolkit::DisplayTextLength);
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(std::string(TASKS_TEST_CHILD) + " 1 pad xxx")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));

    // What the backend keeps of it, however much room the caller gives.
    const platform::HANDLE process =
        services.OpenProcess(platform::PROCESS_QUERY_LIMITED_INFORMATION, 0, platform::DWORD(child.id()));
    ASSERT_NE(process, 0);
    // Room for 1048576 units, far more than the roughly 131000 characters of the command line, so
    // the buffer cannot be what cuts it.
    std::u16string room(1 << 20, u'\0');
    platform::DWORD size = platform::DWORD(room.size());
    // size goes in as the room available and comes back as the length written; the last unit
    // counted is the ellipsis, not a terminating null.
    ASSERT_TRUE(services.QueryFullProcessImageNameW(process, 0, room.data(), size));
    services.CloseHandle(process);
    EXPECT_EQ(size, platform::COMMAND_LINE_KEPT_LENGTH);
    EXPECT_EQ(room[size - 1], u'\u2026');
}

} // namespace
