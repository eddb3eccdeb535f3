#include "platform/toolkit/ListRow.h"

#include "platform/toolkit/ListView.h"

#include <QHeaderView>

#include <optional>

namespace toolkit {

namespace {

std::optional<qlonglong> WholeNumber(const QString& text)
{
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber, 10);
    return isNumber ? std::optional(value) : std::nullopt;
}

bool IsText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

ListRow::ListRow(ListView* view)
    : QTreeWidgetItem(view)
    , m_view(view)
{
    m_cells.reserve(view->columnCount());
}

QVariant ListRow::data(int column, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return m_view->cellAlignment(column);
    if (role == Qt::AccessibleTextRole)
        return m_view->spokenCell(column, cell(column));
    if (!IsText(role))
        return QTreeWidgetItem::data(column, role);
    if (column < 0 || column >= m_cells.size())
        return QVariant();
    return m_cells.at(column);
}

const QString& ListRow::cell(int column) const
{
    static const QString none;
    return column >= 0 && column < m_cells.size() ? m_cells.at(column) : none;
}

void ListRow::setData(int column, int role, const QVariant& value)
{
    if (!IsText(role) || column < 0) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (column >= m_cells.size())
        m_cells.resize(column + 1);
    m_cells[column] = value.toString();
    if (!m_view->rowsAwaitLayout())
        emitDataChanged();
}

void ListRow::setSortValue(int column, double value)
{
    if (column < 0)
        return;
    if (column >= m_sortValues.size())
        m_sortValues.resize(column + 1);
    m_sortValues[column] = value;
}

std::optional<double> ListRow::sortValue(int column) const
{
    return column >= 0 && column < m_sortValues.size() ? m_sortValues.at(column) : std::nullopt;
}

bool ListRow::isBlank() const
{
    return std::all_of(m_cells.begin(), m_cells.end(), [](const QString& cell) { return cell.isEmpty(); });
}

bool ListRow::operator<(const QTreeWidgetItem& other) const
{
    // The view reverses the comparison for a descending order, so a blank row
    // is the greatest ascending and the least descending: last either way.
    // A list view holds no other kind of row.
    const auto& otherRow = static_cast<const ListRow&>(other);
    const bool blank = isBlank();
    const bool otherBlank = otherRow.isBlank();
    if (blank || otherBlank) {
        if (blank == otherBlank)
            return false;
        return blank == (m_view->header()->sortIndicatorOrder() == Qt::DescendingOrder);
    }
    const int column = m_view->sortColumn();
    const bool descending = m_view->header()->sortIndicatorOrder() == Qt::DescendingOrder;
    if (m_view->sortsByValue(column)) {
        // A row without a value, as a process whose figure is not known
        // yet, is last either way, as the blank row is.
        const std::optional<double> myValue = sortValue(column);
        const std::optional<double> theirValue = otherRow.sortValue(column);
        if (myValue && theirValue)
            return *myValue < *theirValue;
        if (myValue || theirValue)
            return myValue.has_value() == !descending;
        return false;
    }
    const QString& mine = cell(column);
    const QString& theirs = otherRow.cell(column);
    const int myRank = m_view->rankOf(column, mine);
    const int theirRank = m_view->rankOf(column, theirs);
    if (myRank != theirRank)
        return myRank < theirRank;
    const std::optional<qlonglong> myNumber = WholeNumber(mine);
    const std::optional<qlonglong> theirNumber = WholeNumber(theirs);
    if (myNumber && theirNumber)
        return *myNumber < *theirNumber;
    if (myNumber || theirNumber)
        return myNumber.has_value();
    return mine.localeAwareCompare(theirs) < 0;
}

} // namespace toolkit
