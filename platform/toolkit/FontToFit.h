// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of text in a room too narrow for it is drawn in a smaller size of
// its font rather than cut: the window's labels and the list's column
// captions shrink the same way.

#include <QFont>
#include <QString>

namespace toolkit {

// Below this a text is a smudge rather than a word.
constexpr int SmallestFittedPixels = 6;

// The font itself where text is no wider than width; otherwise the largest
// smaller pixel size at which it is, down to SmallestFittedPixels.
QFont FontToFit(const QFont& font, const QString& text, int width);

} // namespace toolkit
