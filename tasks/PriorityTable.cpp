#include "tasks/PriorityTable.h"

#include <array>

namespace tasks {

namespace {

constexpr std::array<PriorityRow, 4> Table{{
    {24, "Realtime", platform::REALTIME_PRIORITY_CLASS, 1},
    {13, "High", platform::HIGH_PRIORITY_CLASS, 2},
    {8, "Normal", platform::NORMAL_PRIORITY_CLASS, 3},
    {4, "Idle", platform::IDLE_PRIORITY_CLASS, 4},
}};

template <typename Matches>
const PriorityRow* find(Matches matches)
{
    for (const PriorityRow& row : Table)
        if (matches(row))
            return &row;
    return nullptr;
}

const PriorityRow* findByName(const QString& name)
{
    return find([&](const PriorityRow& row) { return name == QLatin1String(row.name); });
}

} // namespace

QString PriorityNameForBase(platform::LONG basePriority)
{
    const PriorityRow* row = find([&](const PriorityRow& r) { return r.basePriority == basePriority; });
    return row ? QLatin1String(row->name) : QString();
}

platform::DWORD PriorityClassForName(const QString& name)
{
    const PriorityRow* row = findByName(name);
    return row ? row->priorityClass : 0;
}

QString PriorityNameForMenuIndex(int index)
{
    const PriorityRow* row = find([&](const PriorityRow& r) { return r.menuIndex == index; });
    return row ? QLatin1String(row->name) : QString();
}

int MenuIndexForName(const QString& name)
{
    const PriorityRow* row = findByName(name);
    return row ? row->menuIndex : 0;
}

} // namespace tasks
