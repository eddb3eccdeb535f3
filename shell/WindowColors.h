// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's own colours, laid out &H00BBGGRR as the toolkit takes
// them: the controls' faces, texts and bars, and the traces' colours at load.

#include "platform/toolkit/VbColor.h"

namespace colors {

inline constexpr toolkit::VbColor Black = 0x00000000;
inline constexpr toolkit::VbColor White = 0x00FFFFFF;
inline constexpr toolkit::VbColor Green = 0x0000C000;
inline constexpr toolkit::VbColor BrightGreen = 0x0000FF00;
inline constexpr toolkit::VbColor DarkYellow = 0x0000C0C0;
inline constexpr toolkit::VbColor Red = 0x000000FF;
inline constexpr toolkit::VbColor Orange = 0x000080FF;

} // namespace colors
