// SPDX-License-Identifier: GPL-3.0-or-later
// The pure conversions of the Windows backend: texts between the system's
// UTF-16 and the program's UTF-8, the system's split time counts to one
// number, and priority classes to base priorities.

#include "platform/windows/BasePriority.h"
#include "platform/windows/Utf16Text.h"
#include "platform/windows/Win32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform::windows_backend {
namespace {

TEST(Utf16Text, NamesWithAccentsGoBothWays)
{
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"JOÃO-PC", "JO\xC3\x83O-PC"},
        {u"José", "Jos\xC3\xA9"},
        {u"Organização", "Organiza\xC3\xA7\xC3\xA3o"},
        {u"€ 1", "\xE2\x82\xAC 1"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"}, // a surrogate pair
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf16Text, IllFormedInputBecomesReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf8FromUtf16(std::u16string{u'a', char16_t(0xD800), u'b'}), "a" + replacement + "b");
    EXPECT_EQ(Utf8FromUtf16(std::u16string{char16_t(0xDC00)}), replacement);
    EXPECT_EQ(Utf8FromUtf16(std::u16string{u'x', char16_t(0xD83D)}), "x" + replacement);

    EXPECT_EQ(Utf16FromUtf8("a\x80" "b"), u"a\uFFFDb");    // stray continuation byte
    EXPECT_EQ(Utf16FromUtf8("\xC3"), u"\uFFFD");           // cut sequence
    EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong "/"
    EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // a surrogate
    EXPECT_EQ(Utf16FromUtf8("\xF4\x90\x80\x80" "z"), u"\uFFFD\uFFFD\uFFFD\uFFFDz"); // past U+10FFFF
}

TEST(Utf16Text, AFieldCutsAtACharacterBoundaryAndClearsTheRest)
{
    char field[6];
    std::memset(field, 'x', sizeof field);
    CopyToField("Jos\xC3\xA9", field); // five bytes and the NUL fit exactly
    EXPECT_EQ(std::string(field, 6), std::string("Jos\xC3\xA9\0", 6));

    CopyToField("JoJo\xC3\xA9", field); // "é" would need bytes 5 and 6
    EXPECT_EQ(std::string(field, 6), std::string("JoJo\0\0", 6));

    std::memset(field, 'x', sizeof field);
    CopyToField("ab", field);
    EXPECT_EQ(std::string(field, 6), std::string("ab\0\0\0\0", 6));

    // A name of characters that each take several bytes keeps those that fit.
    char exeFile[MAX_PATH];
    std::string longName;
    for (int i = 0; i < 200; ++i)
        longName += "\xC3\xA3"; // "ã"
    CopyToField(longName, exeFile);
    EXPECT_EQ(std::strlen(exeFile), 258u);
    EXPECT_EQ(Utf16FromUtf8(exeFile), std::u16string(129, u'ã'));
}

TEST(Utf16Text, ALongTextIsCutAfterAWholeCharacter)
{
    struct Case {
        std::u16string text;
        std::u16string cut; // to 5 code units
    };
    const Case cases[] = {
        {u"abcde", u"abcde"},
        {u"abcdef", u"abcd…"},
        {u"abc\U0001F600", u"abc\U0001F600"}, // fits whole
        {u"abc\U0001F600f", u"abc…"},          // the pair is not split
        {u"ab\U0001F600ef", u"ab\U0001F600…"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutWithEllipsis(c.text, 5), c.cut);
}

TEST(Ticks, TheTwoHalvesOfASystemTimeMakeOneCount)
{
    EXPECT_EQ(Ticks(::FILETIME{0x89ABCDEF, 0x01234567}), 0x0123456789ABCDEFull);
    EXPECT_EQ(Ticks(::FILETIME{0xFFFFFFFF, 0}), 0xFFFFFFFFull) << "the low half is unsigned";
    EXPECT_EQ(Ticks(::FILETIME{0, 0xFFFFFFFF}), 0xFFFFFFFF00000000ull);
}

TEST(BasePriority, EachPriorityClassHasTheBasePriorityWindowsShows)
{
    const std::pair<DWORD, LONG> table[] = {
        {REALTIME_PRIORITY_CLASS, 24}, {HIGH_PRIORITY_CLASS, 13}, {0x8000, 10},
        {NORMAL_PRIORITY_CLASS, 8},    {0x4000, 6},               {IDLE_PRIORITY_CLASS, 4},
    };
    for (const auto& [priorityClass, base] : table)
        EXPECT_EQ(BasePriorityOfClass(priorityClass), base) << priorityClass;
    EXPECT_EQ(BasePriorityOfClass(0), std::nullopt) << "a failed GetPriorityClass";
    EXPECT_EQ(BasePriorityOfClass(0x10), std::nullopt);
}

} // namespace
} // namespace platform::windows_backend
