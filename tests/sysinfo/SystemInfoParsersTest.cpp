// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux backend's parsers on fixtures: kernel release, os-release,
// /proc/cpuinfo of several architectures, and the choice of nominal speed.

#include "platform/linux/KernelRelease.h"
#include "platform/linux/OsRelease.h"
#include "platform/linux/ProcText.h"
#include "platform/linux/ProcessorInfo.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::linux_backend;

namespace {

// Feeds the parsers with text held in the test itself, so the results do not depend on the
// machine. Most tests walk a table of cases and print the input or a label when one fails; the
// processor test uses whole cpuinfo fixtures instead. Where a result may be unknown the parsers
// answer with an empty optional, while a missing kernel number is 0. The speed test covers the
// order of choice among two cpufreq texts and a current speed, the figure that ParseProcessorInfo
// reads from cpuinfo.
TEST(KernelReleaseParser, TakesTheDottedNumbersAtTheStart)
{
    struct Case {
        const char* release;
        DWORD major, minor, patch;
    };
    // Parts that are missing count as 0, a fourth number is ignored, and the 3 of "-rc3" is not
    // taken for a patch number. A number too large for a DWORD stops the parsing, so the 2 and 3
    // after it are not used either.
    for (const Case& c : std::vector<Case>{
             {"6.1.0-25-amd64", 6, 1, 0},
             {"6.18.44-fc-v4990", 6, 18, 44},
             {"5.15-rc3", 5, 15, 0},
             {"4.19.0.1-generic", 4, 19, 0},
             {"3", 3, 0, 0},
             {"", 0, 0, 0},
             {"99999999999.2.3", 0, 0, 0},
         }) {
        const KernelVersion version = ParseKernelRelease(c.release);
        EXPECT_EQ(version.major, c.major) << c.release;
        EXPECT_EQ(version.minor, c.minor) << c.release;
        EXPECT_EQ(version.patch, c.patch) << c.release;
    }
}

TEST(OsReleaseParser, ReadsPrettyNameAsTheShellWould)
{
    struct Case {
        const char* file;
        // Empty means that no line assigns the name, which is not the same as an empty name.
        std::optional<std::string> prettyName;
    };
    // The last assignment wins, as in a shell, and a carriage return at the end of a line is
    // dropped. Between double quotes a backslash disappears before a quote or a dollar sign but
    // stays before other letters, so \n remains two characters.
    for (const Case& c : std::vector<Case>{
             {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
              "Debian GNU/Linux 12 (bookworm)"},
             {"PRETTY_NAME='Fedora Linux 40 (Workstation Edition)'", "Fedora Linux 40 (Workstation Edition)"},
             {"PRETTY_NAME=Alpine\r\n", "Alpine"},
             {"PRETTY_NAME=\"Say \\\"hi\\\" for \\$5 \\n\"\n", "Say \"hi\" for $5 \\n"},
             {"# PRETTY_NAME=\"commented out\"\nNAME=Arch\n", std::nullopt},
             {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"\n", "second"},
             {"XPRETTY_NAME=\"not it\"\n", std::nullopt},
             {"", std::nullopt},
         })
        EXPECT_EQ(ParsePrettyName(c.file), c.prettyName) << c.file;
}

TEST(Utf8Cut, CutsOnlyBetweenCharactersAndNeverToNothing)
{
    struct Case {
        const char* what;
        std::string_view text;
        std::size_t maxBytes;
        std::string_view cut;
    };
    // A cut that would split a character moves back to its start: 3 bytes of "ab" and a two-byte
    // letter leave "ab". The literals are broken before "b" because a hex escape would otherwise
    // take that letter as another digit.
    for (const Case& c : std::vector<Case>{
             {"short enough", "Debian", 127, "Debian"},
             {"ASCII", "abcdef", 3, "abc"},
             {"a two-byte character goes whole", "ab\xC3\xA3", 3, "ab"},
             {"a three-byte one", "a\xE2\x82\xAC" "b", 3, "a"},
             {"one that fits", "a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC"},
             {"a four-byte one", "ab\xF0\x9F\x98\x80", 5, "ab"},
             // Bytes that are not UTF-8 hold no character to keep whole.
             {"only continuation bytes", "\x80\x80\x80\x80\x80\x80", 4, "\x80\x80\x80\x80"},
             {"continuation bytes after ASCII", "a\x80\x80\x80", 2, "a\x80"},
             {"a lead byte whose character ends before the cut", "\xC3\xA3\x80\x80", 3, "\xC3\xA3\x80"},
             {"more continuation bytes than a character has", "a\xE2\x82\xAC\x80\x80", 5, "a\xE2\x82\xAC\x80"},
         })
        EXPECT_EQ(CutUtf8(c.text, c.maxBytes), c.cut) << c.what;
}

// The second processor differs in each field read, so a parser that does not stop at the blank
// line is caught. The "model" line stands before "model name" and would give 142 to one that
// compares only the start of a key.
constexpr const char* IntelCpuinfo = R"(processor	: 0
vendor_id	: GenuineIntel
cpu family	: 6
model		: 142
model name	: Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz
stepping	: 12
cpu MHz		: 2000.0005
cache size	: 8192 KB
flags		: fpu vme de pse

processor	: 1
vendor_id	: OtherVendor
model name	: Not the first processor
cpu MHz		: 3900.000
)";

// Has neither vendor_id nor model name; the vendor must come from the implementer code, and from
// the first processor's, as the second has another.
constexpr const char* Arm64Cpuinfo = R"(processor	: 0
BogoMIPS	: 108.00
Features	: fp asimd evtstrm crc32 cpuid
CPU implementer	: 0x41
CPU architecture: 8
CPU variant	: 0x0
CPU part	: 0xd08
CPU revision	: 3

processor	: 1
CPU implementer	: 0x51
)";

// Here "Processor" with a capital holds the model while "processor" holds a number, so the two
// keys must be told apart by case.
constexpr const char* OldArmCpuinfo = R"(Processor	: ARMv7 Processor rev 10 (v7l)
processor	: 0
BogoMIPS	: 790.52
CPU implementer	: 0x99
)";

TEST(ProcessorInfoParser, ReadsTheFirstProcessorOfEachArchitecture)
{
    const ProcessorInfo intel = ParseProcessorInfo(IntelCpuinfo);
    EXPECT_EQ(intel.vendor, "GenuineIntel");
    EXPECT_EQ(intel.model, "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz");
    // An exact comparison holds because the same decimal text gives the same double in both
    // places.
    EXPECT_EQ(intel.currentMhz, 2000.0005);

    const ProcessorInfo arm64 = ParseProcessorInfo(Arm64Cpuinfo);
    EXPECT_EQ(arm64.vendor, "ARM");
    EXPECT_EQ(arm64.model, std::nullopt);
    EXPECT_EQ(arm64.currentMhz, std::nullopt);

    const ProcessorInfo oldArm = ParseProcessorInfo(OldArmCpuinfo);
    EXPECT_EQ(oldArm.vendor, std::nullopt); // an implementer code nobody names
    EXPECT_EQ(oldArm.model, "ARMv7 Processor rev 10 (v7l)");

    // Blank lines before the first field do not count as the end of the first processor.
    const ProcessorInfo leadingBlankLines = ParseProcessorInfo("\n\nvendor_id : AuthenticAMD\nmodel name :\n");
    EXPECT_EQ(leadingBlankLines.vendor, "AuthenticAMD");
    EXPECT_EQ(leadingBlankLines.model, std::nullopt); // an empty field is no field

    const ProcessorInfo empty = ParseProcessorInfo("");
    EXPECT_FALSE(empty.vendor || empty.model || empty.currentMhz);
}

TEST(ProcessorInfoParser, TakesTheNominalSpeedFromTheFirstSourceThatKnowsIt)
{
    using Text = std::optional<std::string_view>;
    struct Case {
        const char* what;
        // Texts as the cpufreq files hold them, in kHz and perhaps with a newline; the current
        // speed below is already in MHz.
        Text base, max;
        std::optional<double> current;
        std::optional<DWORD> mhz;
    };
    // A source that is missing, zero or not a number hands over to the next. Rounding takes a half
    // to the even number: 2399500 kHz is 2399.5 and gives 2400, while 2244.5 gives 2244.
    for (const Case& c : std::vector<Case>{
             {"base frequency first", "1800000\n", "4600000\n", 2345.6, 1800},
             {"then the maximum", std::nullopt, "2900000\n", 2345.6, 2900},
             {"then the current speed, rounded", std::nullopt, std::nullopt, 2245.78, 2246},
             {"a half goes to even", std::nullopt, std::nullopt, 2244.5, 2244},
             {"kHz rounded to MHz", "2399500", std::nullopt, std::nullopt, 2400},
             {"a zero or unreadable source is skipped", "0\n", "garbage", 1000.2, 1000},
             {"nothing known", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
             {"a zero current speed is unknown", std::nullopt, std::nullopt, 0.0, std::nullopt},
         })
        EXPECT_EQ(NominalSpeedMhz(c.base, c.max, c.current), c.mhz) << c.what;
}

} // namespace
