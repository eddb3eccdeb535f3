// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/FontToFit.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace toolkit {

QFont FontToFit(const QFont& font, const QString& text, int width)
{
    const int fullWidth = QFontMetrics(font).horizontalAdvance(text);
    if (fullWidth <= width)
        return font;
    // A text's width grows with its size, so the size scaled by the room it
    // has is, but for hinting, the largest that fits. Each size measured
    // loads a font of its own, which costs about a millisecond the first
    // time, so the guess is checked once and only stepped down from, where
    // hinting widened that size.
    const int full = QFontInfo(font).pixelSize();
    if (full <= SmallestFittedPixels)
        return font;
    int size = std::clamp(int(qint64(full) * std::max(width, 0) / fullWidth), SmallestFittedPixels, full - 1);
    QFont fitted = font;
    fitted.setPixelSize(size);
    while (size > SmallestFittedPixels && QFontMetrics(fitted).horizontalAdvance(text) > width)
        fitted.setPixelSize(--size);
    return fitted;
}

} // namespace toolkit
