// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of a ListView as a plain value: its cells' texts and, for the
// columns that sort by value, the values it sorts by. A rebuild fills rows
// like these and hands them to the view all at once (ListView::setRows), so
// that writing a cell costs no change notice and no object of the view.
//
// A cell that shows a whole number may hold the number itself (setNumber):
// its text is written when asked for, and a list of thousands of rows keeps
// no text for each of its ids and counts.

#include <QString>

#include <optional>
#include <vector>

namespace toolkit {

class ListRow {
public:
    ListRow() = default;
    // A row with text in its first column.
    explicit ListRow(QString text);

    // A cell never written holds the null text; one that holds a number,
    // the number in plain decimal.
    QString text(int column) const;
    void setText(int column, QString text);
    // A whole number as the cell's text, compared as a number.
    void setNumber(int column, qint64 number);
    // The cell's number, when it holds one rather than a text.
    std::optional<qint64> number(int column) const;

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
    // A text, or a number whose text is written when asked for, and the
    // value the cell sorts by: one array of these a row, 40 bytes a cell.
    struct Cell {
        QString text;
        // The number of a cell that holds one, else the sort value.
        union Value {
            qint64 number;
            double sortValue;
        } value{0};
        enum class Holds : quint8 { Text, TextAndSortValue, Number } holds = Holds::Text;
        friend bool operator==(const Cell& a, const Cell& b)
        {
            if (a.holds != b.holds)
                return false;
            switch (a.holds) {
            case Holds::Number: return a.value.number == b.value.number;
            case Holds::TextAndSortValue: return a.value.sortValue == b.value.sortValue && a.text == b.text;
            case Holds::Text: break;
            }
            return a.text == b.text;
        }
    };
    Cell& cell(int column);

    std::vector<Cell> m_cells;
};

} // namespace toolkit
