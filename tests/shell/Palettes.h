// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The palettes a desktop may give the window, and how far two colours
// stand apart, for the tests that look at what the window draws.

#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <memory>

namespace palettes {

// Contrast ratio of two colours, 1 (none) to 21 (black on white).
inline double contrast(QRgb first, QRgb second)
{
    const auto luminance = [](QRgb colour) {
        const auto linear = [](int channel) {
            const double value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

inline QPalette fusionPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

inline QPalette darkPalette()
{
    // A dark scheme that, like many, sets the main roles and leaves the
    // tooltip's light colours as they are.
    QPalette dark = fusionPalette();
    const QColor grey(53, 53, 53);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, grey);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                           QPalette::BrightText, QPalette::HighlightedText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return dark;
}

struct Scheme {
    const char* name;
    QPalette (*palette)();
};

inline const Scheme Schemes[] = {
    {"light", fusionPalette},
    {"dark", darkPalette},
};

} // namespace palettes
