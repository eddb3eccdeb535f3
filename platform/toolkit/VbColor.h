// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour values are 32-bit numbers laid out &H00BBGGRR. The values below with
// the top bit set stand for system colours and are taken from the palette.

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace toolkit {

using VbColor = std::uint32_t;

inline constexpr VbColor SystemButtonFace = 0x8000000F;
inline constexpr VbColor SystemButtonText = 0x80000012;
inline constexpr VbColor SystemTooltipText = 0x80000017;
inline constexpr VbColor SystemTooltipBack = 0x80000018;

// The colour that value stands for; system colours come from palette.
QColor ToQColor(VbColor value, const QPalette& palette);
// The same with the application's palette.
QColor ToQColor(VbColor value);
// The &H00BBGGRR value of an opaque colour.
VbColor FromQColor(const QColor& color);

} // namespace toolkit
