// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows and columns behind a ListView: a table of plain rows (ListRow)
// with a caption, an alignment, a spoken form and a way of sorting per
// column. A screen reader reads each cell with its column's caption.
//
// A rebuild puts its rows, already in the chosen order, in the places of
// the old ones, and tells of the band of places whose rows changed; sorting
// by a column moves the rows in one layout change, which carries the
// selection and the current row along. Rows start in the order
// they were given. Cells that hold whole numbers compare as numbers, a
// column can rank its texts in an order of its own, a column can sort by
// values its rows give, and a row with nothing in it stays last in either
// direction.
//
// A filter shows only the rows that hold every word typed (see TextSearch)
// in one of the columns it searches, and the blank row; the rows it hides
// are kept, in order, and come back when it is lifted. Without a filter the
// model keeps the shown rows alone.

#include "platform/toolkit/ListRow.h"
#include "platform/toolkit/TextSearch.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

namespace toolkit {

class ListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(const QStringList& captions, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Orders the rows by column from now on, rebuilt rows too.
    void sort(int column, Qt::SortOrder order) override;

    const ListRow& row(int index) const { return m_rows.at(std::size_t(index)); }
    // Puts these rows in place of all rows, in the chosen order. A place
    // keeps its selection: the caller chooses again what to select.
    void setRows(std::vector<ListRow> rows);
    // Writes one cell of a row already shown, with a change notice.
    void setText(int row, int column, const QString& text);
    // The first row whose cell in column holds text, -1 when none does.
    int rowWithText(int column, const QString& text) const;

    // Shows only the rows that hold every one of words (folded, as
    // SearchWords gives them) in the given columns; no words show every
    // row. Rows given later are filtered alike.
    void setFilter(const QStringList& words, const QList<int>& columns);
    bool filtering() const { return !m_filterWords.isEmpty(); }
    // The shown rows that are not blank.
    int matchCount() const;

    QString caption(int column) const;
    void setCaption(int column, const QString& caption);

    // Sorting by column (from 0) orders the texts listed in ranked by their
    // place there, before any other text (the empty one among them).
    void setRanking(int column, const QStringList& ranked);

    // A column after the model's own.
    struct ColumnLook {
        QString caption;
        // The width the view first gives the column.
        double widthTwips = 0;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // What a screen reader reads for a cell: %1 the cell's text
        // ("CPU: %1"); without one, the caption and the text ("CPU 12,5 %").
        // An empty cell reads as it is.
        QString spokenForm;
        // Sorting by the column orders rows by the values set with
        // ListRow::setSortValue, first in this order; a row without one
        // comes last in either direction.
        std::optional<Qt::SortOrder> byValue;
    };
    // Makes these the columns after the first fixedColumns, in place of
    // those there before; the rows lose their cells in the columns that go.
    // A column that stays (by caption) keeps the sort by it; rows sorted by
    // a column that goes stay as they are, and later rows keep the order
    // they are given in.
    void setTrailingColumns(int fixedColumns, const QList<ColumnLook>& columns);

    // The order a first click on column sorts in: ascending unless the
    // column sorts by value.
    Qt::SortOrder firstOrder(int column) const;
    // The chosen sort column, -1 while rows keep the order given.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

private:
    struct Column {
        QString caption;
        std::optional<Qt::Alignment> alignment;
        QString spokenForm;
        std::optional<Qt::SortOrder> byValue;
        QStringList ranking;
    };

    // Whether a stands before b in the chosen order.
    bool before(const ListRow& a, const ListRow& b) const;
    // Whether a's cell in the sort column sorts before b's, ascending.
    bool cellLess(const ListRow& a, const ListRow& b) const;
    int rankOf(const Column& column, const QString& text) const;
    QString spokenCell(int column, const QString& text) const;
    // Shows these rows in the places of the shown ones.
    void showRows(std::vector<ListRow> rows);
    // Folds the searched text of each row kept aside, unless done.
    void foldSearched();
    // Shows those of m_allRows that the filter lets through.
    void applyFilter();
    // The folded text of a row's searched cells, one space between them: a
    // word, which holds no space, is never found across two cells.
    QString searchedText(const ListRow& row) const;
    bool passes(std::size_t allRow) const;

    std::vector<Column> m_columns;
    // The shown rows.
    std::vector<ListRow> m_rows;
    // While filtering: every row, in the chosen order, the searched text of
    // each (folded once, when the filter or the rows came), and where each
    // shown row stands among them.
    std::vector<ListRow> m_allRows;
    std::vector<QString> m_searched;
    std::vector<std::size_t> m_shownFrom;
    QStringList m_filterWords;
    WordMatcher m_filterMatcher{{}};
    QList<int> m_filterColumns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace toolkit
