// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The priority table: ties a process's base priority to the priority name the
// task list shows, to the priority class a command sets, and to the entry of
// the task menu (indexes 1 to PriorityCount) that stands for it.

#include "platform/Records.h"

#include <QString>
#include <QStringList>

namespace tasks {

// The table's rows, one per priority name and per entry of the task menu.
inline constexpr int PriorityCount = 4;

// The four names from the highest priority to the lowest.
QStringList PriorityNamesByRank();
// The name for a base priority; the empty text for one outside the table.
QString PriorityNameForBase(platform::LONG basePriority);
// The class for a name, compared exactly; 0 for a name outside the table.
platform::DWORD PriorityClassForName(const QString& name);
// The name for a menu entry (1 to PriorityCount); the empty text for any
// other index.
QString PriorityNameForMenuIndex(int index);
// The menu entry for a name, compared exactly; 0 for a name outside the table.
int MenuIndexForName(const QString& name);

} // namespace tasks
