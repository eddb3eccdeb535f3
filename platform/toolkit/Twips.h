// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout places and sizes are given in twips (1/1440 inch). At 96 dots
// per inch one pixel is 15 twips; the widgets work in pixels.

#include "platform/toolkit/Rounding.h"

#include <QRect>

namespace toolkit {

inline constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(double twips)
{
    return RoundToInt32(twips / TwipsPerPixel);
}

inline double PixelsToTwips(int pixels)
{
    return double(pixels) * TwipsPerPixel;
}

inline QRect TwipsRect(double left, double top, double width, double height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace toolkit
