// SPDX-License-Identifier: GPL-3.0-or-later
// Text from processes and system files as the window shows it: controls that
// steer the layout or a terminal become visible marks, the rest stays, and a
// long text is cut after a whole character.

#include "platform/toolkit/DisplayText.h"

#include <gtest/gtest.h>

namespace {

QString Text(const char16_t* utf16)
{
    return QString::fromUtf16(utf16);
}

struct Shown {
    const char16_t* text;
    const char16_t* shown;
};

TEST(DisplayText, SteeringCharactersShowAsMarks)
{
    const Shown table[] = {
        {u"bash", u"bash"},
        {u"abc\u202Egnp.exe-tail", u"abc<U+202E>gnp.exe-tail"}, // right-to-left override
        {u"\u202A\u202B\u202C\u202D", u"<U+202A><U+202B><U+202C><U+202D>"},
        {u"a\u2066b\u2067c\u2068d\u2069", u"a<U+2066>b<U+2067>c<U+2068>d<U+2069>"},
        {u"\u200E\u200F\u061C", u"<U+200E><U+200F><U+061C>"},
        {u"\x1b[2J\x1b]0;root\x07", u"<U+001B>[2J<U+001B>]0;root<U+0007>"}, // terminal escapes
        {u"one\ntwo\rthree\tfour", u"one<U+000A>two<U+000D>three<U+0009>four"},
        {u"del\u007F", u"del<U+007F>"},
        {u"\u0080\u009B31m\u0085\u009F", u"<U+0080><U+009B>31m<U+0085><U+009F>"}, // C1, CSI among them
        {u"line\u2028para\u2029", u"line<U+2028>para<U+2029>"},
        // Invisible format characters: "ss<ZWSP>hd" would read as "sshd".
        {u"ss\u200Bhd", u"ss<U+200B>hd"},
        {u"a\u200Cb\u200Dc\u2060d\uFEFF", u"a<U+200C>b<U+200D>c<U+2060>d<U+FEFF>"},
        {u"ss\u00ADhd", u"ss<U+00AD>hd"},                  // soft hyphen
        {u"sshd\U000E0020\U000E0041", u"sshd<U+E0020><U+E0041>"}, // tags, beyond the BMP
        // Letters of every script, combining marks, non-breaking space and
        // characters beyond the BMP are what they are.
        {u"\u05E9\u05DC\u05D5\u05DD \u0627\u0644\u0639\u0631\u0628\u064A\u0629",
         u"\u05E9\u05DC\u05D5\u05DD \u0627\u0644\u0639\u0631\u0628\u064A\u0629"},
        {u"a\u00A0c\u0327\u00E3o \U0001F600", u"a\u00A0c\u0327\u00E3o \U0001F600"},
        {u"", u""},
    };
    for (const Shown& row : table) {
        const QString text = Text(row.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toolkit::DisplayText(text), Text(row.shown));
    }
    // The NUL inside a text counts as a character, not as its end.
    EXPECT_EQ(toolkit::DisplayText(QStringView(u"a\0b", 3)), QStringLiteral("a<U+0000>b"));
}

struct Cut {
    const char16_t* text;
    qsizetype maxLength;
    const char16_t* shown;
};

TEST(DisplayText, LongTextIsCutAfterAWholeCharacter)
{
    const Cut table[] = {
        {u"abcdef", 6, u"abcdef"}, // fits exactly
        {u"abcdefg", 6, u"abcde\u2026"},
        {u"ab\U0001F600cd", 4, u"ab\u2026"}, // the pair would end past the room left
        {u"ab\U0001F600cd", 5, u"ab\U0001F600\u2026"},
        {u"ab\u202Ecd", 9, u"ab\u2026"}, // a mark is never cut in two
        {u"ab\u202Ecd", 11, u"ab<U+202E>\u2026"},
        {u"ab\u202E", 10, u"ab<U+202E>"},
        {u"abc", 1, u"\u2026"},
        {u"abc", 0, u""},
    };
    for (const Cut& row : table) {
        const QString text = Text(row.text);
        SCOPED_TRACE(text.toStdString() + " to " + std::to_string(row.maxLength));
        const QString shown = toolkit::DisplayText(text, row.maxLength);
        EXPECT_EQ(shown, Text(row.shown));
        EXPECT_LE(shown.size(), row.maxLength);
    }
}

TEST(DisplayText, MegabytesOfTextGiveTheDefaultLength)
{
    const QString commandLine = QString(4 << 20, QLatin1Char('x'));
    const QString shown = toolkit::DisplayText(commandLine);
    EXPECT_EQ(shown.size(), toolkit::DisplayTextLength);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
}

TEST(DisplayText, Utf8IsDecodedAsFarAsTheCutNeeds)
{
    // "ç" is two bytes: a limit in bytes would fall inside one of them.
    QByteArray utf8;
    for (int i = 0; i < 100000; ++i)
        utf8 += "\xC3\xA7\xE2\x80\xAE"; // ç and a right-to-left override
    const QString shown = toolkit::DisplayTextFromUtf8(utf8, 21);
    EXPECT_EQ(shown, QStringLiteral("ç<U+202E>ç<U+202E>ç…"));

    EXPECT_EQ(toolkit::DisplayTextFromUtf8("caf\xC3\xA9\x1B"), QStringLiteral("café<U+001B>"));
    EXPECT_EQ(toolkit::DisplayTextFromUtf8("bad\xFF"), QStringLiteral("bad\uFFFD"));
    // A short text whose last character is cut in its bytes shows what is left.
    EXPECT_EQ(toolkit::DisplayTextFromUtf8("ab\xC3", 2), QStringLiteral("a…"));
}

TEST(DisplayText, IsolatedTextKeepsItsDirectionToItself)
{
    EXPECT_EQ(toolkit::Isolated(QStringLiteral("\u05E9.exe")), QStringLiteral("\u2068\u05E9.exe\u2069"));
}

} // namespace
