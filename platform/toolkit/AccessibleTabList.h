// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of tabs as a screen reader reads it: a page tab list named by what
// it is (the widget's accessible name), each tab a page tab named by its
// caption, the current one selected, pressed to select it. Qt's own names
// the row after its current tab.

#include <QAccessibleWidget>

class QTabBar;

namespace toolkit {

QAccessibleInterface* MakeAccessibleTabList(QTabBar* tabBar);

} // namespace toolkit
