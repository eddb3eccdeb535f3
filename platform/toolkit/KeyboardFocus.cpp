// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/KeyboardFocus.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace toolkit {

// Recognises the two keyboard menu requests and paints the focus ring, leaving the caller's
// painter state as it was.
bool IsShiftF10(const QKeyEvent& event)
{
    // Modifiers must match exactly, so Ctrl+Shift+F10 does not count.
    return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

bool IsMenuKeyRequest(const QContextMenuEvent& event)
{
    return event.reason() == QContextMenuEvent::Keyboard;
}

void DrawFocusRing(QPainter& painter, const QWidget& widget, const QRect& area)
{
    if (!widget.hasFocus())
        return;
    painter.save();
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The 2-pixel pen straddles the edge, so an inset of 1 keeps it inside area.
    painter.drawRect(area.adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace toolkit
