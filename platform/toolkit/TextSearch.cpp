// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/TextSearch.h"

#include <algorithm>

namespace toolkit {

QString FoldedForSearch(const QString& text)
{
    // Most texts a list holds are plain ASCII, which needs no decomposition.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLower();
    // A letter and its accents apart, then the accents left out.
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    decomposed.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return decomposed.toCaseFolded();
}

QStringList SearchWords(const QString& typed)
{
    return FoldedForSearch(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool HoldsAllWords(const QString& folded, const QStringList& words)
{
    return std::all_of(words.cbegin(), words.cend(),
                       [&](const QString& word) { return folded.contains(word); });
}

} // namespace toolkit
