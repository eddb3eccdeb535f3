// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A flat list view (one level of rows, in a QTreeView) as a screen reader
// reads it: a table of the model's rows and columns under the header's
// column captions. Qt's own interface for a tree asks the view's layout of
// rows, which a rebuild empties until the next layout, so a screen reader
// walking the rows meanwhile asks for rows that are not there (and Qt warns
// of each); and it makes a new cell for every question and keeps all of
// them. Here each place (row, column) has one cell, found by the model's
// rows alone; a cell answers for whatever row is now at its place, and the
// cells of places that are gone are forgotten once the rows change, so that
// a question about them finds nothing, quietly.

#include <QAccessibleWidget>

class QTreeView;

namespace toolkit {

QAccessibleInterface* MakeAccessibleList(QTreeView* view);

} // namespace toolkit
