// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding typed words in texts as a reader would: case and accents count
// for nothing ("sao" finds "São", "FIRE" finds "firefox"), and every word
// typed must be found, each anywhere.

#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <vector>

namespace toolkit {

// The text with its letters in one case and without their accents: what
// both the searched texts and the typed words become before they meet.
QString FoldedForSearch(const QString& text);

// The typed text's words, split at white space and folded; none for a text
// of spaces alone.
QStringList SearchWords(const QString& typed);

// The typed words, each made ready once to be looked for in many texts.
class WordMatcher {
public:
    explicit WordMatcher(const QStringList& words);
    // Whether every word is in folded, a text FoldedForSearch gave.
    bool foundIn(const QString& folded) const;

private:
    std::vector<QStringMatcher> m_words;
};

} // namespace toolkit
