// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/DisplayText.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr QChar Ellipsis(0x2026);
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

// Characters that change how the text around them is laid out or read,
// with no glyph of their own: the controls (C0, DEL, C1), the format
// characters (the bidirectional controls and marks, the zero-width space and
// joiners, the word joiner, the byte order mark, the soft hyphen, the tags)
// and the line and paragraph separators.
bool IsSteering(char32_t c)
{
    if (c >= 0x20 && c < 0x7F) // printable ASCII, most of any text
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString VisibleMark(char32_t c)
{
    return QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString DisplayText(QStringView text, qsizetype maxLength)
{
    if (maxLength <= 0)
        return QString();
    // Most texts hold nothing to mark and fit whole: one copy shows them.
    // Code units tell, but for the format characters beyond the first plane
    // (the tags among them): a text with surrogates is read a character at
    // a time.
    if (text.size() <= maxLength && std::none_of(text.begin(), text.end(), [](QChar unit) {
            return unit.isSurrogate() || IsSteering(unit.unicode());
        }))
        return text.toString();
    QString shown;
    shown.reserve(std::min(text.size(), maxLength));
    // Where the text is cut if it turns out too long: the end of the last
    // whole piece that leaves room for the ellipsis.
    qsizetype cut = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype units = 1;
        char32_t c = text[at].unicode();
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            units = 2;
        }
        const QString mark = IsSteering(c) ? VisibleMark(c) : QString();
        const QStringView piece = mark.isNull() ? text.sliced(at, units) : QStringView(mark);
        if (shown.size() + piece.size() > maxLength) {
            shown.truncate(cut);
            shown.append(Ellipsis);
            return shown;
        }
        shown.append(piece);
        if (shown.size() < maxLength)
            cut = shown.size();
        at += units;
    }
    return shown;
}

QString DisplayTextFromUtf8(QByteArrayView utf8, qsizetype maxLength)
{
    // A character takes at most four bytes and shows as at least one code
    // unit, so this many bytes hold more than maxLength code units' worth of
    // whole characters; a character cut at the end of them lies beyond the cut.
    const qsizetype needed = maxLength < utf8.size() / 4 ? 4 * (maxLength + 1) : utf8.size();
    return DisplayText(QString::fromUtf8(utf8.first(std::min(needed, utf8.size()))), maxLength);
}

QString Isolated(const QString& displayText)
{
    return FirstStrongIsolate + displayText + PopDirectionalIsolate;
}

} // namespace toolkit
