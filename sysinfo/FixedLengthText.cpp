// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysinfo/FixedLengthText.h"

// Keeps a text at one character count from construction through every assignment, and offers a
// helper that strips the blanks which padding adds.
FixedLengthText::FixedLengthText(int length)
    : m_length(length)
    , m_text(length, QChar(0))
{
}

QString FixedLengthText::beforeFirstNul() const
{
    // Without a NUL, indexOf gives -1, and left takes a negative count as the whole text.
    return m_text.left(m_text.indexOf(QChar(0)));
}

void FixedLengthText::assign(const QString& text)
{
    m_text = text.left(m_length).leftJustified(m_length, QLatin1Char(' '));
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
