// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that turn /proc text into snapshot entries, on fixtures.

#include "platform/linux/CommandLine.h"
#include "platform/linux/ProcParsing.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;
using namespace platform::linux_backend;

namespace {

// A stat line as the kernel writes it, with the fields the snapshot reads
// set apart: parent 1, nice, threads, start time and policy.
std::string StatLine(const std::string& name, int nice = 0, int threads = 1, unsigned long long start = 12345,
                     unsigned policy = 0)
{
    return "4242 (" + name + ") S 1 4242 4242 0 -1 4194560 120 0 0 0 3 1 0 0 20 " + std::to_string(nice) + " "
        + std::to_string(threads) + " 0 " + std::to_string(start)
        + " 8704000 400 18446744073709551615 1 1 0 0 0 0 0 4096 0 0 0 0 17 3 0 " + std::to_string(policy)
        + " 0 0 0 0 0 0 0 0 0 0 0\n";
}

TEST(ProcStatParsing, ReadsTheFieldsTheSnapshotNeeds)
{
    const std::optional<ProcStat> stat = ParseProcStat(StatLine("bash", -5, 7, 987654321, 2));
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->name, "bash");
    EXPECT_EQ(stat->parentId, 1);
    EXPECT_EQ(stat->nice, -5);
    EXPECT_EQ(stat->threads, 7);
    EXPECT_EQ(stat->startTime, 987654321ull);
    EXPECT_EQ(stat->policy, 2u);
    // The figures of the optional columns: user and system time, resident pages.
    EXPECT_EQ(stat->userTime, 3ull);
    EXPECT_EQ(stat->systemTime, 1ull);
    EXPECT_EQ(stat->residentPages, 400ull);
}

// A command line taken in pieces of the given size, as its file is read,
// until it wants no more or the text ends.
struct Taken {
    std::u16string text;
    std::string argumentZero;
    std::size_t bytesTaken = 0;
};

Taken TakeInPieces(std::string_view cmdline, std::size_t keptLength, std::size_t pieceSize = 4096,
                   std::size_t readLimit = std::string_view::npos)
{
    CommandLine commandLine(keptLength);
    const std::string_view read = cmdline.substr(0, readLimit);
    std::size_t offset = 0;
    while (offset < read.size()) {
        const std::string_view piece = read.substr(offset, pieceSize);
        offset += piece.size();
        if (!commandLine.take(piece))
            break;
    }
    const bool wholeFileRead = offset == cmdline.size();
    return {commandLine.text(wholeFileRead), commandLine.argumentZero(wholeFileRead), offset};
}

TEST(CommandLines, ArgumentsArePartedByBlanksAsPsShowsThem)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::u16string> cases[] = {
        {"/usr/bin/python3\0-m\0http.server\0"s, u"/usr/bin/python3 -m http.server"},
        {"sshd: maria@pts/0"s, u"sshd: maria@pts/0"}, // rewritten by the process, no NUL at all
        {"a\0\0b\0\0"s, u"a  b"},                 // an empty argument stays a blank
        // A text written over the arguments, padded with NULs to their end.
        {"nginx: worker process"s + std::string(9000, '\0'), u"nginx: worker process"},
        {"caf\xC3\xA9\0\xFF"s, u"café \uFFFD"},
        {""s, u""},
    };
    for (const std::size_t pieceSize : {std::size_t(1), std::size_t(3), std::size_t(4096)})
        for (const auto& [cmdline, shown] : cases)
            EXPECT_EQ(TakeInPieces(cmdline, 1024, pieceSize).text, shown)
                << cmdline.substr(0, 30) << " in pieces of " << pieceSize;
}

TEST(CommandLines, KeepOnlyTheStartTheWindowShows)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string cmdline;
        std::u16string kept;
    };
    const Case cases[] = {
        {"fits exactly", "abcd\0efg\0"s, u"abcd efg"},
        {"one unit too many", "abcd\0efgh\0"s, u"abcd ef\u2026"},
        {"blanks for NULs that text follows", "a"s + std::string(20, '\0') + "b", u"a      \u2026"},
        {"no pair cut in two", "abcdef\U0001F600x"s, u"abcdef\u2026"},
        {"beyond the first plane, whole", "abcde\U0001F600\0"s, u"abcde\U0001F600"},
    };
    for (const std::size_t pieceSize : {std::size_t(1), std::size_t(5), std::size_t(4096)})
        for (const Case& c : cases)
            EXPECT_EQ(TakeInPieces(c.cmdline, 8, pieceSize).text, c.kept) << c.what << " in pieces of " << pieceSize;

    // 128 KiB of arguments: the start is kept, and the reading stops soon
    // after what is kept, once argv[0] has ended.
    const std::string arguments = "/usr/bin/worker\0"s + std::string(128 * 1024, 'x') + '\0';
    const Taken taken = TakeInPieces(arguments, COMMAND_LINE_KEPT_LENGTH);
    ASSERT_EQ(taken.text.size(), COMMAND_LINE_KEPT_LENGTH);
    EXPECT_EQ(taken.text.substr(0, 16), u"/usr/bin/worker ");
    EXPECT_EQ(taken.text.back(), u'\u2026');
    EXPECT_LE(taken.bytesTaken, 3 * 4096u);
    EXPECT_EQ(taken.argumentZero, "worker");
}

TEST(CommandLines, ArgumentZeroOfAnyLengthNamesTheProcess)
{
    using namespace std::string_literals;
    // The last component of argv[0], however far into the file it lies.
    const std::string deep = "/" + std::string(200 * 1024, 'd') + "/deep-worker\0--flag\0"s;
    EXPECT_EQ(TakeInPieces(deep, 1024).argumentZero, "deep-worker");
    EXPECT_EQ(ListedName("deep-worker", TakeInPieces(deep, 1024).argumentZero), "deep-worker");
    // With no NUL, argv[0] is the whole file.
    EXPECT_EQ(TakeInPieces("/usr/sbin/rewritten"s, 1024).argumentZero, "rewritten");
    // A component longer than the name's field keeps what the field holds.
    EXPECT_EQ(TakeInPieces(std::string(1000, 'n') + '\0', 1024).argumentZero, std::string(MAX_PATH, 'n'));
    // Where the reading stopped inside argv[0], nothing names the process,
    // and the text says it goes on.
    const Taken stopped = TakeInPieces(std::string(100, 'a') + "/b\0"s, 1024, 16, 48);
    EXPECT_EQ(stopped.argumentZero, "");
    EXPECT_EQ(stopped.text, std::u16string(48, u'a') + u'\u2026');
}

TEST(ProcStatParsing, NameIsBetweenTheFirstOpenAndTheLastCloseParenthesis)
{
    for (const std::string name : {"Web Content", "a) S 1 2 (b", ") (", "two\nlines", ""}) {
        SCOPED_TRACE(name);
        const std::optional<ProcStat> stat = ParseProcStat(StatLine(name, 3, 2));
        ASSERT_TRUE(stat);
        EXPECT_EQ(stat->name, name);
        EXPECT_EQ(stat->nice, 3);
        EXPECT_EQ(stat->threads, 2);
    }
}

TEST(ProcStatParsing, RefusesCutOrMalformedLines)
{
    const std::string whole = StatLine("bash");
    const std::string cases[] = {
        "",
        "4242 bash S 1",
        whole.substr(0, whole.find(" 17 3 0 ")), // cut before the policy
        whole.substr(0, 30),
        "4242 (bash) S 1 4242 4242 0 -1 4194560 120 0 0 0 3 1 0 0 20 x 1 0 12345",
    };
    for (const std::string& line : cases)
        EXPECT_FALSE(ParseProcStat(line)) << line;
}

TEST(ListedNames, LastComponentOfArgumentZeroWhenItExtendsTheKernelName)
{
    using namespace std::string_literals;
    struct Case {
        const char* kernelName;
        std::string cmdline;
        const char* listed;
    };
    const Case cases[] = {
        {"systemd-journal", "/lib/systemd/systemd-journald\0"s, "systemd-journald"},
        {"python3", "/usr/bin/python3.11\0-m\0http.server\0"s, "python3.11"},
        {"bash", "bash\0"s, "bash"},
        {"bash", "-bash\0"s, "bash"},                       // a login shell's argv[0]
        {"kworker/0:1H", ""s, "kworker/0:1H"},              // kernel threads have no command line
        {"renamed", "/usr/bin/python3\0x.py\0"s, "renamed"}, // a process that renamed itself
        {"sshd", "sshd: user@pts/0\0"s, "sshd"},            // a rewritten command line
        {"Web Content", "/usr/lib/firefox/firefox\0"s, "Web Content"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListedName(c.kernelName, c.cmdline), c.listed) << c.kernelName;
}

TEST(ListedNames, CutToTheFieldWithoutSplittingACharacter)
{
    char exeFile[MAX_PATH];
    std::memset(exeFile, 'z', sizeof exeFile);
    CopyExeFile("short", exeFile);
    EXPECT_STREQ(exeFile, "short");

    // 258 ASCII bytes and a two-byte character: one byte too many for the
    // field with its NUL, so the whole character goes.
    const std::string name = std::string(258, 'a') + "ç";
    CopyExeFile(name, exeFile);
    EXPECT_EQ(std::string(exeFile), std::string(258, 'a'));

    const std::string fits = std::string(257, 'a') + "ç";
    CopyExeFile(fits, exeFile);
    EXPECT_EQ(std::string(exeFile), fits);

    // A name of stray continuation bytes holds no character to keep whole:
    // it is cut to the field, not to nothing.
    CopyExeFile(std::string(300, '\x80'), exeFile);
    EXPECT_EQ(std::string(exeFile), std::string(MAX_PATH - 1, '\x80'));
}

TEST(ProcStatusParsing, ReadsTheThreadGroupOfAThread)
{
    const std::string status = "Name:\tTgid:\\n666\nUmask:\t0022\nState:\tS (sleeping)\nTgid:\t4242\nNgid:\t0\n"
                               "Pid:\t4250\nTgidx:\t1\n";
    EXPECT_EQ(ParseStatusNumber(status, "Tgid"), 4242);
    EXPECT_EQ(ParseStatusNumber(status, "Pid"), 4250);
    EXPECT_EQ(ParseStatusNumber(status, "PPid"), std::nullopt);
    EXPECT_EQ(ParseStatusNumber(status, "State"), std::nullopt);
    EXPECT_EQ(ParseStatusNumber("Tgid:\t42 43\n", "Tgid"), std::nullopt);
    EXPECT_EQ(ParseStatusNumber("Tgid:\t99999999999999999999\n", "Tgid"), std::nullopt);
    EXPECT_EQ(ParseStatusNumber("Tgid:", "Tgid"), std::nullopt);
}

TEST(ProcStatusParsing, TellsWhetherAProcListsTheReadersOwnIds)
{
    struct Case {
        const char* what;
        const char* selfStatus;
        bool own;
    };
    const Case cases[] = {
        {"its own namespace's", "Tgid:\t42\nPid:\t42\nNStgid:\t42\nNSpid:\t42\n", true},
        {"an enclosing namespace's", "Tgid:\t4242\nPid:\t4242\nNStgid:\t4242\t42\nNSpid:\t4242\t42\n", false},
        {"an enclosing one's, the same id in both", "Pid:\t42\nNSpid:\t42\t42\n", false},
        {"a kernel without pid namespaces", "Tgid:\t42\nPid:\t42\n", true},
        {"that kernel's, another id", "Tgid:\t43\nPid:\t43\n", false},
        {"no /proc/self to read", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListsOwnIds(c.selfStatus, 42), c.own) << c.what;
}

TEST(PriorityMapping, BasePriorityOfEachSchedulingState)
{
    struct Case {
        long nice;
        unsigned policy;
        LONG base;
    };
    const Case cases[] = {
        {0, PolicyFifo, 24},  {19, PolicyRoundRobin, 24}, {-20, PolicyNormal, 24}, {-19, PolicyNormal, 13},
        {-1, PolicyNormal, 13}, {0, PolicyNormal, 8},     {0, PolicyBatch, 8},     {1, PolicyNormal, 4},
        {19, PolicyNormal, 4},  {0, PolicyIdle, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasePriority(c.nice, c.policy), c.base) << "nice " << c.nice << " policy " << c.policy;
}

TEST(PriorityMapping, NiceOfEachPriorityClass)
{
    EXPECT_EQ(NiceForPriorityClass(REALTIME_PRIORITY_CLASS), -20);
    EXPECT_EQ(NiceForPriorityClass(HIGH_PRIORITY_CLASS), -10);
    EXPECT_EQ(NiceForPriorityClass(NORMAL_PRIORITY_CLASS), 0);
    EXPECT_EQ(NiceForPriorityClass(IDLE_PRIORITY_CLASS), 19);
    EXPECT_FALSE(NiceForPriorityClass(0x4000)); // below normal: not offered
}

} // namespace
