// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the toolkit's controls present themselves to screen readers. Qt gives
// a plain widget the role of an unnamed filler and a label the bare text it
// shows; these helpers let the window say what a control is and what a
// figure means without changing anything on screen.

#include <QAccessible>
#include <QList>

class QWidget;

namespace toolkit {

// Makes the roles below, and the spoken forms of labels, reach the accessibility bus. Call
// it before the first window is built; later calls do nothing more.
void RegisterAccessibleControls();

// The role a screen reader announces for a widget that Qt knows only as a
// generic one (a window, a container, a drawing). A widget given the button
// role is pressed through its clicked() signal; one given the grouping role
// lists its controls in reading order. Qt keeps the first
// interface it makes for a widget, so set the role before the widget is
// named or shown.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Makes caption the label of these controls to screen readers: a caption
// that only says what its neighbours are (a slider's, a column's or a row's
// caption) reads with them, not among the texts a screen reader reads out
// of the blue on entering a page. The controls keep their own names.
void SetCaptionOf(QWidget& caption, const QList<QWidget*>& controls);

} // namespace toolkit
