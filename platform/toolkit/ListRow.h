// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of a ListView as a plain value: its cells' texts and, for the
// columns that sort by value, the values it sorts by. A rebuild fills rows
// like these and hands them to the view all at once (ListView::setRows), so
// that writing a cell costs no change notice and no object of the view.

#include <QList>
#include <QString>

#include <optional>

namespace toolkit {

class ListRow {
public:
    ListRow() = default;
    // A row with text in its first column.
    explicit ListRow(QString text);

    // A cell never written holds the null text.
    const QString& text(int column) const;
    void setText(int column, QString text);

    // The value a column that sorts by value orders the row by; none where
    // it was never set.
    std::optional<double> sortValue(int column) const;
    void setSortValue(int column, double value);

    // Nothing in any cell: the row a list may end with.
    bool isBlank() const;

    // Forgets the cells from column on, as when those columns go.
    void dropColumnsFrom(int column);

    friend bool operator==(const ListRow&, const ListRow&) = default;

private:
    QList<QString> m_cells;
    QList<std::optional<double>> m_sortValues;
};

} // namespace toolkit
