// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/ListModel.h"

#include "platform/toolkit/TextSearch.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

namespace toolkit {

namespace {

// Keeps a flat table of rows for a Qt view and applies sorting and filtering inside the model. New
// rows enter through setRows, are sorted by before() if a sort column is chosen, and reach the
// view by showRows, which is also where applyFilter ends. While a filter is on, three vectors run
// beside m_rows: m_allRows holds every row, m_searched its folded text under the same index, and
// m_shownFrom maps a shown row to its place in m_allRows. Whatever changes rows, order or searched
// columns has to keep them in step or clear m_searched, which foldSearched then refills.
std::optional<qlonglong> WholeNumber(const QString& text)
{
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber, 10);
    return isNumber ? std::optional(value) : std::nullopt;
}

} // namespace

ListModel::ListModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent)
{
    for (const QString& caption : captions)
        m_columns.push_back(Column{caption, {}, {}, {}, {}});
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    // Anything but a valid top-level index of this model ends here, so the unchecked m_rows and
    // m_columns accesses below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const QString text = m_rows[std::size_t(index.row())].text(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A cell never written has no text at all, as an unset sub-item.
        return text.isNull() ? QVariant() : QVariant(text);
    case Qt::TextAlignmentRole:
        if (const auto& alignment = m_columns[std::size_t(index.column())].alignment)
            return QVariant(int(*alignment));
        return QVariant();
    case Qt::AccessibleTextRole: return spokenCell(index.column(), text);
    default: return QVariant();
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    const Column& column = m_columns[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return column.caption;
    if (role == Qt::TextAlignmentRole && column.alignment)
        return QVariant(int(*column.alignment));
    return QVariant();
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
}

QString ListModel::spokenCell(int column, const QString& text) const
{
    // A bare value says nothing of what it is: an id and a thread count
    // read alike. Each cell reads with its column's caption, or in the
    // column's own spoken form.
    if (text.isEmpty())
        return text;
    const Column& shown = m_columns[std::size_t(column)];
    if (shown.spokenForm.isEmpty())
        return shown.caption + QLatin1Char(' ') + text;
    return shown.spokenForm.arg(text);
}

void ListModel::setRows(std::vector<ListRow> rows)
{
    // The sort comes before the filter and is stable: rows that compare equal stay in the order
    // given, and applyFilter, which walks m_allRows from the front, needs no sort of its own.
    if (m_sortColumn >= 0)
        std::stable_sort(rows.begin(), rows.end(), [this](const ListRow& a, const ListRow& b) { return before(a, b); });
    if (!filtering()) {
        showRows(std::move(rows));
        return;
    }
    m_allRows = std::move(rows);
    // foldSearched judges by size alone, so the old texts must go even when the new rows are equal
    // in number.
    m_searched.clear();
    applyFilter();
}

void ListModel::setFilter(const QStringList& words, const QList<int>& columns)
{
    if (words.isEmpty()) {
        if (!filtering())
            return;
        m_filterWords.clear();
        m_searched.clear();
        m_shownFrom.clear();
        // m_filterWords is already empty, so filtering() is false again; the exchange hands over
        // all rows and leaves m_allRows empty.
        showRows(std::exchange(m_allRows, {}));
        return;
    }
    // filtering() reads m_filterWords, so this has to run before the words are assigned. The first
    // filter copies the shown rows aside, since showRows will overwrite m_rows.
    if (!filtering())
        m_allRows = m_rows;
    if (columns != m_filterColumns)
        m_searched.clear();
    m_filterWords = words;
    m_filterMatcher = WordMatcher(words);
    m_filterColumns = columns;
    applyFilter();
}

QString ListModel::searchedText(const ListRow& row) const
{
    QString text;
    for (const int column : m_filterColumns) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += row.text(column);
    }
    return FoldedForSearch(text);
}

bool ListModel::passes(std::size_t allRow) const
{
    return m_allRows[allRow].isBlank() || m_filterMatcher.foundIn(m_searched[allRow]);
}

void ListModel::foldSearched()
{
    // The searched texts are folded once for the rows, not at each word typed.
    if (m_searched.size() == m_allRows.size())
        return;
    m_searched.clear();
    m_searched.reserve(m_allRows.size());
    for (const ListRow& row : m_allRows)
        m_searched.push_back(searchedText(row));
}

void ListModel::applyFilter()
{
    foldSearched();
    std::vector<ListRow> shown;
    m_shownFrom.clear();
    for (std::size_t row = 0; row < m_allRows.size(); ++row) {
        if (!passes(row))
            continue;
        shown.push_back(m_allRows[row]);
        m_shownFrom.push_back(row);
    }
    showRows(std::move(shown));
}

int ListModel::matchCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const ListRow& row) { return !row.isBlank(); }));
}

void ListModel::showRows(std::vector<ListRow> rows)
{
    // The new rows take the places of the old ones, and only the places
    // whose rows differ are told of, as one band: the view repaints those
    // rows alone, and while the number of rows stays, it keeps its layout,
    // its scroll bars and their frame as they are. A reset would lay every
    // row out again and repaint the whole list, and Qt's layout of the
    // scroll bars raises each in turn, which repaints both and the frame
    // under them when both are shown.
    const std::size_t oldCount = m_rows.size();
    // Surplus rows leave first, so that the loop below finds a new row for each place in m_rows.
    // With 5 old and 3 new rows, places 3 and 4 are removed.
    if (rows.size() < oldCount) {
        beginRemoveRows({}, int(rows.size()), int(oldCount) - 1);
        m_rows.erase(m_rows.begin() + std::ptrdiff_t(rows.size()), m_rows.end());
        endRemoveRows();
    }
    std::optional<int> firstChanged;
    int lastChanged = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row] == rows[row])
            continue;
        m_rows[row] = std::move(rows[row]);
        if (!firstChanged)
            firstChanged = int(row);
        lastChanged = int(row);
    }
    // One notice covers the first to the last changed place, unchanged rows between them included:
    // changes at 2 and 6 report 2 to 6.
    if (firstChanged)
        emit dataChanged(index(*firstChanged, 0), index(lastChanged, columnCount() - 1));
    // Places below oldCount were dealt with above, so only the rest is appended: 3 old and 5 new
    // rows insert places 3 and 4.
    if (rows.size() > oldCount) {
        beginInsertRows({}, int(oldCount), int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin() + std::ptrdiff_t(oldCount)),
                      std::make_move_iterator(rows.end()));
        endInsertRows();
    }
}

void ListModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_rows[std::size_t(row)].setText(column, text);
    if (filtering()) {
        // The row kept aside is a copy, so it needs the same text, or the next applyFilter would
        // bring the old one back.
        const std::size_t allRow = m_shownFrom[std::size_t(row)];
        m_allRows[allRow].setText(column, text);
        // m_searched may have been cleared by setTrailingColumns; foldSearched then makes all the
        // texts at its next run.
        if (allRow < m_searched.size())
            m_searched[allRow] = searchedText(m_allRows[allRow]);
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

int ListModel::rowWithText(int column, const QString& text) const
{
    // A cell that holds a number has the text that number is written as:
    // the text is read as one once, rather than each row's number written.
    const std::optional<qlonglong> number = WholeNumber(text);
    // Only the plain decimal spelling may match a cell that holds a number: "7" finds a held 7,
    // while "007" reads as 7 but is written back as "7", so it can match text cells alone.
    const bool writtenAsNumber = number && QString::number(*number) == text;
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const ListRow& row) {
        if (const std::optional<qint64> held = row.number(column))
            return writtenAsNumber && *held == *number;
        return row.text(column) == text;
    });
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

QString ListModel::caption(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[std::size_t(column)].caption : QString();
}

void ListModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= columnCount())
        return;
    m_columns[std::size_t(column)].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListModel::setRanking(int column, const QStringList& ranked)
{
    if (column >= 0 && column < columnCount())
        m_columns[std::size_t(column)].ranking = ranked;
}

int ListModel::rankOf(const Column& column, const QString& text) const
{
    // Without a ranking the ranks tie at -1 and cellLess goes on to its later tests. With 3 listed
    // texts, those rank 0, 1 and 2, and any other text 3.
    if (column.ranking.isEmpty())
        return -1;
    const qsizetype place = column.ranking.indexOf(text);
    return int(place >= 0 ? place : column.ranking.size());
}

void ListModel::setTrailingColumns(int fixedColumns, const QList<ColumnLook>& columns)
{
    // The caption is what ties the old sort column to a new one, so it is read before m_columns
    // shrinks. The sort is dropped meanwhile, as its column may not come back.
    const QString sortCaption = m_sortColumn >= fixedColumns ? caption(m_sortColumn) : QString();
    if (m_sortColumn >= fixedColumns)
        m_sortColumn = -1;

    if (columnCount() > fixedColumns) {
        beginRemoveColumns({}, fixedColumns, columnCount() - 1);
        m_columns.resize(std::size_t(fixedColumns));
        // Both sets of rows lose the cells, so a new column at the same place does not show old
        // values; m_searched is cleared because it may hold text from those cells.
        for (ListRow& row : m_rows)
            row.dropColumnsFrom(fixedColumns);
        for (ListRow& row : m_allRows)
            row.dropColumnsFrom(fixedColumns);
        m_searched.clear();
        endRemoveColumns();
    }
    if (columns.isEmpty())
        return;
    beginInsertColumns({}, fixedColumns, fixedColumns + int(columns.size()) - 1);
    for (const ColumnLook& look : columns) {
        // The size before the push is the index the new column gets. m_sortOrder was left alone,
        // so the sort goes on in its old direction.
        if (!sortCaption.isEmpty() && look.caption == sortCaption)
            m_sortColumn = int(m_columns.size());
        m_columns.push_back(Column{look.caption, look.alignment, look.spokenForm, look.byValue, {}});
    }
    endInsertColumns();
}

Qt::SortOrder ListModel::firstOrder(int column) const
{
    if (column < 0 || column >= columnCount())
        return Qt::AscendingOrder;
    return m_columns[std::size_t(column)].byValue.value_or(Qt::AscendingOrder);
}

void ListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    if (filtering()) {
        foldSearched();
        // The rows kept aside take the same order; the shown ones, sorted
        // below, are still those of them that pass, in that order.
        std::vector<std::size_t> order(m_allRows.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return before(m_allRows[a], m_allRows[b]); });
        std::vector<ListRow> allRows;
        std::vector<QString> searched;
        allRows.reserve(order.size());
        searched.reserve(order.size());
        // Rows and folded texts move by the same permutation, so an index still means the same row
        // in both.
        for (const std::size_t from : order) {
            allRows.push_back(std::move(m_allRows[from]));
            searched.push_back(std::move(m_searched[from]));
        }
        m_allRows = std::move(allRows);
        m_searched = std::move(searched);
        m_shownFrom.clear();
        for (std::size_t row = 0; row < m_allRows.size(); ++row)
            if (passes(row))
                m_shownFrom.push_back(row);
    }

    // Views may save persistent indexes on this signal, so it has to come before m_rows changes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](int a, int b) { return before(m_rows[std::size_t(a)], m_rows[std::size_t(b)]); });
    std::vector<ListRow> rows;
    rows.reserve(m_rows.size());
    std::vector<int> newPlace(m_rows.size());
    // sorted lists old rows by new place, and newPlace is its inverse: if sorted is 2, 0, 1, old
    // row 2 goes to place 0, so newPlace[2] is 0, newPlace[0] is 1 and newPlace[1] is 2.
    for (std::size_t place = 0; place < sorted.size(); ++place) {
        rows.push_back(std::move(m_rows[std::size_t(sorted[place])]));
        newPlace[std::size_t(sorted[place])] = int(place);
    }
    m_rows = std::move(rows);
    // The selection and the current row go with their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newPlace[std::size_t(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool ListModel::before(const ListRow& a, const ListRow& b) const
{
    // A blank row is last in either direction, and so is a row without a
    // value in a column that sorts by value (a figure not known yet).
    const bool aBlank = a.isBlank();
    const bool bBlank = b.isBlank();
    // Two blank rows yield false both ways, as the strict ordering std::stable_sort needs demands.
    if (aBlank || bBlank)
        return !aBlank;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    if (m_columns[std::size_t(m_sortColumn)].byValue) {
        const std::optional<double> aValue = a.sortValue(m_sortColumn);
        const std::optional<double> bValue = b.sortValue(m_sortColumn);
        // Descending swaps the operands instead of negating the result, so equal values still tie
        // and keep their former order.
        if (aValue && bValue)
            return descending ? *bValue < *aValue : *aValue < *bValue;
        // The direction plays no part here, which keeps rows without a value last both ways; two
        // such rows tie.
        return aValue.has_value() && !bValue.has_value();
    }
    return descending ? cellLess(b, a) : cellLess(a, b);
}

bool ListModel::cellLess(const ListRow& a, const ListRow& b) const
{
    const Column& column = m_columns[std::size_t(m_sortColumn)];
    // Cells that hold numbers compare without their texts.
    const std::optional<qint64> myHeld = a.number(m_sortColumn);
    const std::optional<qint64> theirHeld = b.number(m_sortColumn);
    // With a ranking even held numbers go on to the rank test, since their text may be listed.
    if (myHeld && theirHeld && column.ranking.isEmpty())
        return *myHeld < *theirHeld;
    const QString mine = a.text(m_sortColumn);
    const QString theirs = b.text(m_sortColumn);
    const int myRank = rankOf(column, mine);
    const int theirRank = rankOf(column, theirs);
    if (myRank != theirRank)
        return myRank < theirRank;
    // A text that reads as a whole number counts as one, so "9" stands before "10", and numbers
    // stand before other texts; descending order turns both round.
    const std::optional<qlonglong> myNumber = myHeld ? myHeld : WholeNumber(mine);
    const std::optional<qlonglong> theirNumber = theirHeld ? theirHeld : WholeNumber(theirs);
    if (myNumber && theirNumber)
        return *myNumber < *theirNumber;
    if (myNumber || theirNumber)
        return myNumber.has_value();
    return mine.localeAwareCompare(theirs) < 0;
}

} // namespace toolkit
