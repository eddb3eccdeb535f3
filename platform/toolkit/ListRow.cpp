// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/ListRow.h"

#include <algorithm>

namespace toolkit {

ListRow::ListRow(QString text)
{
    m_cells.append(std::move(text));
}

const QString& ListRow::text(int column) const
{
    static const QString none;
    return column >= 0 && column < m_cells.size() ? m_cells.at(column) : none;
}

void ListRow::setText(int column, QString text)
{
    if (column < 0)
        return;
    if (column >= m_cells.size())
        m_cells.resize(column + 1);
    m_cells[column] = std::move(text);
}

std::optional<double> ListRow::sortValue(int column) const
{
    return column >= 0 && column < m_sortValues.size() ? m_sortValues.at(column) : std::nullopt;
}

void ListRow::setSortValue(int column, double value)
{
    if (column < 0)
        return;
    if (column >= m_sortValues.size())
        m_sortValues.resize(column + 1);
    m_sortValues[column] = value;
}

bool ListRow::isBlank() const
{
    return std::all_of(m_cells.begin(), m_cells.end(), [](const QString& cell) { return cell.isEmpty(); });
}

void ListRow::dropColumnsFrom(int column)
{
    if (m_cells.size() > column)
        m_cells.resize(column);
    if (m_sortValues.size() > column)
        m_sortValues.resize(column);
}

} // namespace toolkit
