// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's fonts, by family and size in points at 96 dpi. Where the
// system lacks a named family, a sans-serif of similar width stands in.

#include <QFont>

namespace toolkit {

enum class FontFamily {
    Dialog,  // the toolkit's default dialog font, "MS Sans Serif"
    Verdana,
    Tahoma,
};

QFont ProgramFont(FontFamily family, double points, bool bold = false);

} // namespace toolkit
