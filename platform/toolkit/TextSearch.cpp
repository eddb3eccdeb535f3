// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/TextSearch.h"

#include <algorithm>

namespace toolkit {

QString FoldedForSearch(const QString& text)
{
    // Most texts a list holds are plain ASCII, which needs no decomposition
    // and whose case is folded in the same pass: a command line of 1 024
    // units in each of 10 000 rows is folded when the filter opens.
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            // A letter and its accents apart, then the accents left out.
            QString decomposed = text.normalized(QString::NormalizationForm_KD);
            decomposed.removeIf([](QChar mark) { return mark.category() == QChar::Mark_NonSpacing; });
            return decomposed.toCaseFolded();
        }
        *out++ = QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
    return folded;
}

QStringList SearchWords(const QString& typed)
{
    return FoldedForSearch(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

WordMatcher::WordMatcher(const QStringList& words)
{
    // A matcher keeps its word's skip table, which QString::contains would
    // build again for each text.
    m_words.reserve(std::size_t(words.size()));
    for (const QString& word : words)
        m_words.emplace_back(word);
}

bool WordMatcher::foundIn(const QString& folded) const
{
    return std::all_of(m_words.cbegin(), m_words.cend(),
                       [&](const QStringMatcher& word) { return word.indexIn(folded) >= 0; });
}

} // namespace toolkit
