// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/PriorityTable.h"

#include <array>

namespace tasks {

namespace {

// Answers each lookup by scanning one small constant table, whichever column is asked for. The
// public functions differ only in the field they match and the field they return. A miss yields a
// null row, which they turn into an empty text or 0.
struct PriorityRow {
    platform::LONG basePriority;
    QString name;
    platform::DWORD priorityClass;
    int menuIndex;
};

// The names are shared, not built anew for each row of the task list.
const std::array<PriorityRow, PriorityCount>& Table()
{
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // The row order is what PriorityNamesByRank returns, so rows must stay sorted from highest to
    // lowest.
    static const std::array<PriorityRow, PriorityCount> table{{
        {24, QStringLiteral("Realtime"), platform::REALTIME_PRIORITY_CLASS, 1},
        {13, QStringLiteral("High"), platform::HIGH_PRIORITY_CLASS, 2},
        {8, QStringLiteral("Normal"), platform::NORMAL_PRIORITY_CLASS, 3},
        {4, QStringLiteral("Idle"), platform::IDLE_PRIORITY_CLASS, 4},
    }};
    return table;
}

template <typename Matches>
const PriorityRow* find(Matches matches)
{
    for (const PriorityRow& row : Table())
        if (matches(row))
            return &row;
    return nullptr;
}

const PriorityRow* findByName(const QString& name)
{
    return find([&](const PriorityRow& row) { return name == row.name; });
}

} // namespace

QStringList PriorityNamesByRank()
{
    QStringList names;
    for (const PriorityRow& row : Table())
        names << row.name;
    return names;
}

QString PriorityNameForBase(platform::LONG basePriority)
{
    // Only an exact base matches, with no rounding to the nearest row: 13 gives High, 10 gives the
    // empty text.
    const PriorityRow* row = find([&](const PriorityRow& r) { return r.basePriority == basePriority; });
    return row ? row->name : QString();
}

platform::DWORD PriorityClassForName(const QString& name)
{
    const PriorityRow* row = findByName(name);
    return row ? row->priorityClass : 0;
}

QString PriorityNameForMenuIndex(int index)
{
    const PriorityRow* row = find([&](const PriorityRow& r) { return r.menuIndex == index; });
    return row ? row->name : QString();
}

int MenuIndexForName(const QString& name)
{
    const PriorityRow* row = findByName(name);
    // Menu indexes start at 1, which leaves 0 free to mean no entry.
    return row ? row->menuIndex : 0;
}

} // namespace tasks
