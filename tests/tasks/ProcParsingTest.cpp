// The rules that turn /proc text into snapshot entries, on fixtures.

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

TEST(CommandLines, ArgumentsArePartedByBlanksAsPsShowsThem)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/python3\0-m\0http.server\0"s, "/usr/bin/python3 -m http.server"},
        {"sshd: maria@pts/0"s, "sshd: maria@pts/0"}, // rewritten by the process, no NUL at all
        {"a\0\0b\0\0"s, "a  b"},                 // an empty argument stays a blank
        {""s, ""},
    };
    for (const auto& [cmdline, shown] : cases)
        EXPECT_EQ(CommandLineText(cmdline), shown) << shown;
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
