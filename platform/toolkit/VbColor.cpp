// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/VbColor.h"

#include <QGuiApplication>

namespace toolkit {

QColor ToQColor(VbColor value, const QPalette& palette)
{
    switch (value) {
    case SystemButtonFace:
        return palette.color(QPalette::Button);
    case SystemButtonText:
        return palette.color(QPalette::ButtonText);
    case SystemTooltipText:
        return palette.color(QPalette::ToolTipText);
    case SystemTooltipBack:
        return palette.color(QPalette::ToolTipBase);
    default:
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }
}

QColor ToQColor(VbColor value)
{
    return ToQColor(value, QGuiApplication::palette());
}

VbColor FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return VbColor(rgb.red()) | (VbColor(rgb.green()) << 8) | (VbColor(rgb.blue()) << 16);
}

} // namespace toolkit
