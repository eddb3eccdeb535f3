// SPDX-License-Identifier: GPL-3.0-or-later
// The parsers of /proc/meminfo, /proc/self/statm and /proc/stat, and how
// their figures become the memory status and the CPU times, on fixed texts.

#include "platform/linux/CheckedNumbers.h"
#include "platform/linux/CpuStatParser.h"
#include "platform/linux/LinuxMemory.h"
#include "platform/linux/MeminfoParser.h"
#include "platform/linux/ProcessStatmParser.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace platform::linux_backend;

// Being a ULONGLONG, this turns each product below into 64-bit arithmetic: 16318412 * 1024 is
// about 16.7 billion, too much for an int.
constexpr ULONGLONG KiB = 1024;

// Committed_AS lies above CommitLimit but below MemTotal plus SwapTotal (18415560 kB), so a status
// worked out from the wrong limit shows up in the tests below. The last line carries no unit.
constexpr const char* Meminfo = "MemTotal:       16318412 kB\n"
                                "MemFree:         1203040 kB\n"
                                "MemAvailable:    9871236 kB\n"
                                "Buffers:          402316 kB\n"
                                "SwapTotal:       2097148 kB\n"
                                "SwapFree:        2097148 kB\n"
                                "CommitLimit:    10256352 kB\n"
                                "Committed_AS:   14021580 kB\n"
                                "HugePages_Total:       0\n";

TEST(MeminfoParser, ReadsTheFieldsInBytes)
{
    const MeminfoFields fields = ParseMeminfo(Meminfo);
    EXPECT_EQ(fields.memTotal, 16318412 * KiB);
    EXPECT_EQ(fields.memFree, 1203040 * KiB);
    EXPECT_EQ(fields.memAvailable, 9871236 * KiB);
    EXPECT_EQ(fields.swapTotal, 2097148 * KiB);
    EXPECT_EQ(fields.committedAS, 14021580 * KiB);
}

// MemFreeish comes before the real MemFree, so a parser that matched by prefix could take 7 kB
// instead of 1024.
TEST(MeminfoParser, MissingOrMalformedFieldsStayEmpty)
{
    // A kernel before 3.14 has no MemAvailable; a key must match whole.
    const MeminfoFields fields = ParseMeminfo("MemTotal: 2048 kB\nMemFreeish: 7 kB\nSwapTotal: lots\nMemFree: 1024 kB");
    EXPECT_EQ(fields.memTotal, 2048 * KiB);
    EXPECT_EQ(fields.memFree, 1024 * KiB); // last line without a line end
    EXPECT_FALSE(fields.memAvailable);
    EXPECT_FALSE(fields.swapTotal);
    EXPECT_FALSE(ParseMeminfo("").memTotal);
}

// No figure too large for 64 bits wraps round to a small one: it becomes the
// largest 64-bit count.
TEST(HugeFigures, SaturateInsteadOfWrapping)
{
    struct Case {
        const char* text;
        ULONGLONG memTotal;
    };
    // The rows overflow at different steps. 2^54 - 1 kB is 2^64 - 1024 bytes and fits; 2^54 kB
    // would multiply to exactly 2^64 and wrap to 0; the third number still fits in 64 bits until
    // it is multiplied; the last is too long even to be read.
    for (const Case& c : std::vector<Case>{
             {"MemTotal: 18014398509481983 kB\n", 18014398509481983ULL * KiB}, // 2^54 - 1 kB: still fits
             {"MemTotal: 18014398509481984 kB\n", Saturated},                 // 2^54 kB
             {"MemTotal: 18446744073709551615 kB\n", Saturated},
             {"MemTotal: 99999999999999999999999999 kB\n", Saturated},        // past 64 bits
         })
        EXPECT_EQ(ParseMeminfo(c.text).memTotal, c.memTotal) << c.text;

    // The same edge for pages of 4096 bytes: 2^52 of them make 2^64 bytes, one page more than
    // fits.
    EXPECT_EQ(ParseStatmSize("4503599627370495 1 1", 4096), 4503599627370495ULL * 4096); // 2^52 - 1 pages
    EXPECT_EQ(ParseStatmSize("4503599627370496 1 1", 4096), Saturated);
    EXPECT_EQ(ParseStatmSize("123456789012345678901234567890 1 1", 4096), Saturated);

    // Here the sums are at risk as well as the numbers: nice is cut to the limit while being read,
    // and adding user's 1 would wrap it to 0. Idle is already 2^64 - 1, so iowait's 5 would wrap
    // it to 4, and kernel takes in both.
    const auto times = ParseCpuStat("cpu  1 99999999999999999999999 1 18446744073709551615 5 0 0 0 0 0\n");
    ASSERT_TRUE(times);
    EXPECT_EQ(times->nice, Saturated);
    const SystemTimes converted = ToSystemTimes(*times, 100);
    EXPECT_EQ(converted.user.ticks, Saturated);
    EXPECT_EQ(converted.idle.ticks, Saturated);
    EXPECT_EQ(converted.kernel.ticks, Saturated);
    CpuStatTimes justBelow;
    justBelow.idle = 1844674407370ULL * 100; // 1844674407370 s: the last whole second that fits
    EXPECT_EQ(ToSystemTimes(justBelow, 100).idle.ticks, 1844674407370ULL * 10'000'000);
    // One more second gives 18446744073710000000 units, just past the largest count,
    // 18446744073709551615.
    justBelow.idle += 100;
    EXPECT_EQ(ToSystemTimes(justBelow, 100).idle.ticks, Saturated);
}

TEST(HugeFigures, TheMemoryStatusStaysRightAtTheLimit)
{
    // The total saturates at 2^64 - 1 bytes while the available 2^53 kB are exactly 2^63, so the
    // load has to come from a difference and a ratio that leave no room for a 64-bit
    // multiplication by 100.
    MeminfoFields fields = ParseMeminfo("MemTotal: 18014398509481984 kB\nMemAvailable: 9007199254740992 kB\n"
                                        "SwapTotal: 1 kB\nCommitted_AS: 2 kB\n");
    const MEMORYSTATUS status = ComposeMemoryStatus(fields, 0, 0);
    EXPECT_EQ(status.dwTotalPhys, Saturated);
    EXPECT_EQ(status.dwAvailPhys, 9007199254740992ULL * KiB);
    EXPECT_EQ(status.dwMemoryLoad, 50u); // (2^64 - 1 - 2^63) / (2^64 - 1), rounded
    EXPECT_EQ(status.dwTotalPageFile, Saturated);
    // The total has already saturated, so the swap adds nothing and the 2 kB committed come off
    // the limit itself.
    EXPECT_EQ(status.dwAvailPageFile, Saturated - 2 * KiB);
}

TEST(ProcessStatmParser, ReadsTheSizeInPages)
{
    // Only the first column counts: 203085 pages of 4 KiB are 812340 KiB, the size the next test
    // passes on as the address space in use.
    EXPECT_EQ(ParseStatmSize("203085 24573 9321 1 0 61277 0\n", 4096), 203085 * 4 * KiB);
    EXPECT_FALSE(ParseStatmSize("", 4096));
    EXPECT_FALSE(ParseStatmSize("size 0 0", 4096));
}

TEST(ComposeMemoryStatus, FollowsTheKernelsFigures)
{
    const MEMORYSTATUS status = ComposeMemoryStatus(ParseMeminfo(Meminfo), 812340 * KiB, 0x7FFFFFFFF000);
    EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
    EXPECT_EQ(status.dwTotalPhys, 16318412 * KiB);
    EXPECT_EQ(status.dwAvailPhys, 9871236 * KiB);
    EXPECT_EQ(status.dwMemoryLoad, 40u); // 39.51 % in use
    EXPECT_EQ(status.dwTotalPageFile, (16318412 + 2097148) * KiB);
    // Commit left is RAM plus swap less Committed_AS, here 4393980 KiB. CommitLimit plays no part.
    EXPECT_EQ(status.dwAvailPageFile, (16318412 + 2097148 - 14021580) * KiB);
    EXPECT_EQ(status.dwTotalVirtual, 0x7FFFFFFFF000u);
    EXPECT_EQ(status.dwAvailVirtual, 0x7FFFFFFFF000u - 812340 * KiB);
}

TEST(ComposeMemoryStatus, AvailableFallsBackToMemFreeAsProcpsDoes)
{
    struct Row {
        std::optional<ULONGLONG> available;
        ULONGLONG expected;
    };
    const Row rows[] = {
        {std::nullopt, 300}, // missing
        {0, 300},            // zero
        {1500, 300},         // larger than the total
        {700, 700},
    };
    for (const Row& row : rows) {
        MeminfoFields fields;
        fields.memTotal = 1000 * KiB;
        fields.memFree = 300 * KiB;
        // A missing figure is left unassigned, which keeps that row distinct from the one that
        // stores a zero.
        if (row.available)
            fields.memAvailable = *row.available * KiB;
        const MEMORYSTATUS status = ComposeMemoryStatus(fields, 0, 0);
        EXPECT_EQ(status.dwAvailPhys, row.expected * KiB) << row.available.value_or(-1);
        // Both outcomes divide without a remainder, 70 and 30 per cent, so rounding has no say
        // here.
        EXPECT_EQ(status.dwMemoryLoad, (1000 - row.expected) / 10);
    }
}

TEST(ComposeMemoryStatus, LoadRoundsToAWholePercent)
{
    MeminfoFields fields;
    fields.memTotal = 1000;
    // With a total of 1000, the used shares are 0.4, 0.5, 62.6 and 99.9 per cent. The exact half
    // goes up to 1, where rounding to the even neighbour would give 0.
    for (const auto& [available, load] : {std::pair{996u, 0u}, {995u, 1u}, {374u, 63u}, {1u, 100u}}) {
        fields.memAvailable = available;
        EXPECT_EQ(ComposeMemoryStatus(fields, 0, 0).dwMemoryLoad, load) << available;
    }
}

TEST(ComposeMemoryStatus, NothingGoesBelowZeroAndAnEmptyTextGivesZeros)
{
    // Both subtractions would go negative, 1000 - 5000 for the commit and 4096 - 2^20 for the
    // address space, and in unsigned arithmetic would come out as enormous free amounts.
    MeminfoFields overcommitted;
    overcommitted.memTotal = 1000;
    overcommitted.memAvailable = 500;
    overcommitted.committedAS = 5000;
    const MEMORYSTATUS status = ComposeMemoryStatus(overcommitted, 1 << 20, 4096);
    EXPECT_EQ(status.dwAvailPageFile, 0u);
    EXPECT_EQ(status.dwAvailVirtual, 0u);

    const MEMORYSTATUS empty = ComposeMemoryStatus(ParseMeminfo(""), 0, 0);
    EXPECT_EQ(empty.dwTotalPhys, 0u);
    // With a total of 0 there is nothing to divide by, and the load must still come out as 0.
    EXPECT_EQ(empty.dwMemoryLoad, 0u);
}

// The smaller figure wins: a limit of 8 GiB cuts the large address space down, but leaves one of 3
// GiB (0xC0000000) as it is.
TEST(UserAddressSpace, AnAddressSpaceLimitMakesItSmaller)
{
    EXPECT_EQ(UserAddressSpace(0x7FFFFFFFF000, RLIM_INFINITY), 0x7FFFFFFFF000u);
    EXPECT_EQ(UserAddressSpace(0x7FFFFFFFF000, 8ULL << 30), 8ULL << 30);
    EXPECT_EQ(UserAddressSpace(0xC0000000, 8ULL << 30), 0xC0000000u);
}

// The cpu0 line has different figures from the total above it, and guest and guest nice are not
// zero, so reading the wrong line or counting guests twice changes the results.
constexpr const char* Stat = "cpu  4705 356 584 3699176 23 0 22 5 120 7\n"
                             "cpu0 1393 280 307 924163 5 0 20 1 60 3\n"
                             "intr 1462898 23 0 0 0\n";

TEST(CpuStatParser, ReadsTheAggregateLine)
{
    const auto times = ParseCpuStat(Stat);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->user, 4705u);
    EXPECT_EQ(times->nice, 356u);
    EXPECT_EQ(times->system, 584u);
    EXPECT_EQ(times->idle, 3699176u);
    EXPECT_EQ(times->iowait, 23u);
    EXPECT_EQ(times->irq, 0u);
    EXPECT_EQ(times->softirq, 22u);
    EXPECT_EQ(times->steal, 5u);
    EXPECT_EQ(times->guest, 120u);
    EXPECT_EQ(times->guestNice, 7u);

    // An old kernel writes only the first four fields.
    const auto old = ParseCpuStat("cpu  10 20 30 40\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->idle, 40u);
    // Columns the line does not have count as zero and do not make it invalid.
    EXPECT_EQ(old->steal, 0u);

    // The label must match whole: one processor's line is no substitute for the total.
    EXPECT_FALSE(ParseCpuStat("cpu0 1 2 3 4\n"));
    EXPECT_FALSE(ParseCpuStat(""));
}

TEST(CpuStatParser, SystemTimesCountIdleInKernelAndGuestOnlyOnce)
{
    const SystemTimes times = ToSystemTimes(*ParseCpuStat(Stat), 100);
    constexpr ULONGLONG PerTick = 100'000; // 100-ns units in 1/100 s
    EXPECT_EQ(times.idle.ticks, (3699176 + 23) * PerTick);
    EXPECT_EQ(times.kernel.ticks, (584 + 0 + 22 + 5 + 3699176 + 23) * PerTick);
    // The kernel already includes guest time in user and guest nice in nice, so 120 and 7 are not
    // added again: 5061 ticks, not 5188.
    EXPECT_EQ(times.user.ticks, (4705 + 356) * PerTick);
}

TEST(CpuStatParser, LargeCountersAndOddTickRatesConvertExactly)
{
    CpuStatTimes times;
    times.user = 123'456'789'012'345; // far past what ticks * 10^7 could hold
    // The result still fits in 64 bits, although multiplying by 10^7 before dividing by 100 would
    // pass through about 1.2 * 10^21.
    EXPECT_EQ(ToSystemTimes(times, 100).user.ticks, 123'456'789'012'345ULL * 100'000);
    times.user = 1;
    // A third of a second is 3333333.33 units, and the fraction is dropped.
    EXPECT_EQ(ToSystemTimes(times, 3).user.ticks, 3'333'333u);
}

} // namespace
