// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the controls that stand in for the mouse share: the keyboard's two
// ways to ask for a context menu, and the ring that shows which control has
// the focus on a surface painted in a colour of its own.

class QContextMenuEvent;
class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

namespace toolkit {

// Shift+F10 arrives as a key; the menu key as a context-menu request.
bool IsShiftF10(const QKeyEvent& event);
bool IsMenuKeyRequest(const QContextMenuEvent& event);

// A ring one pixel inside area, in the palette's highlight colour, while
// widget has the focus.
void DrawFocusRing(QPainter& painter, const QWidget& widget, const QRect& area);

} // namespace toolkit
