// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/ListRow.h"

#include <algorithm>

namespace toolkit {

// Stores a row as cells that are added when a column is first written; reads past the last cell
// give a null text or no value and add nothing. Each cell's holds tag tells which member of its
// union is valid, so the setters keep the tag in step with the value and the readers test it
// first.
ListRow::ListRow(QString text)
{
    m_cells.push_back(Cell{std::move(text)});
}

QString ListRow::text(int column) const
{
    if (column < 0 || std::size_t(column) >= m_cells.size())
        return QString();
    const Cell& shown = m_cells[std::size_t(column)];
    return shown.holds == Cell::Holds::Number ? QString::number(shown.value.number) : shown.text;
}

ListRow::Cell& ListRow::cell(int column)
{
    if (std::size_t(column) >= m_cells.size())
        m_cells.resize(std::size_t(column) + 1);
    return m_cells[std::size_t(column)];
}

void ListRow::setText(int column, QString text)
{
    if (column < 0)
        return;
    Cell& written = cell(column);
    written.text = std::move(text);
    // Left as Number, the cell would go on showing its number and ignore the new text. A sort
    // value, by contrast, survives a new text.
    if (written.holds == Cell::Holds::Number)
        written.holds = Cell::Holds::Text;
}

void ListRow::setNumber(int column, qint64 number)
{
    if (column < 0)
        return;
    Cell& written = cell(column);
    written.text = QString();
    written.value.number = number;
    written.holds = Cell::Holds::Number;
}

std::optional<qint64> ListRow::number(int column) const
{
    if (column < 0 || std::size_t(column) >= m_cells.size())
        return std::nullopt;
    const Cell& held = m_cells[std::size_t(column)];
    return held.holds == Cell::Holds::Number ? std::optional(held.value.number) : std::nullopt;
}

std::optional<double> ListRow::sortValue(int column) const
{
    if (column < 0 || std::size_t(column) >= m_cells.size())
        return std::nullopt;
    const Cell& held = m_cells[std::size_t(column)];
    return held.holds == Cell::Holds::TextAndSortValue ? std::optional(held.value.sortValue) : std::nullopt;
}

void ListRow::setSortValue(int column, double value)
{
    if (column < 0)
        return;
    Cell& written = cell(column);
    // A number cell's text goes with its number.
    if (written.holds == Cell::Holds::Number)
        written.text = QString::number(written.value.number);
    // The number and the sort value share one union, so this write destroys the number; its text
    // had to be taken before.
    written.value.sortValue = value;
    written.holds = Cell::Holds::TextAndSortValue;
}

bool ListRow::isBlank() const
{
    // A cell with a sort value but an empty text still counts as blank, and so does a row with no
    // cells.
    return std::all_of(m_cells.begin(), m_cells.end(),
                       [](const Cell& cell) { return cell.holds != Cell::Holds::Number && cell.text.isEmpty(); });
}

void ListRow::dropColumnsFrom(int column)
{
    if (column >= 0 && m_cells.size() > std::size_t(column))
        m_cells.resize(std::size_t(column));
}

} // namespace toolkit
