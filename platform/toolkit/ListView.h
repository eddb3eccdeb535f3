#pragma once
// A list view in report style: a header with captioned columns whose widths
// are set in twips, rows with a text and sub-items, and the row at a point.
//
// Clicking a column header sorts the rows by that column, clicking it again
// reverses the order. Rows start in the order they were added; once a column
// is chosen, rows added later take their place in that order too. Cells that
// hold whole numbers compare as numbers, a column can rank its texts in an
// order of its own, a column can sort by values its rows give (first
// clicked, in the order it chooses), and a row with nothing in it stays last
// in either direction.
//
// Columns after the list's own come and go (setTrailingColumns), so that
// only the shown ones are columns at all, to screen readers too. The header opens a menu on a right click, on the menu key and on Shift+F10
// (see headerMenuRequested); with the focus, Left and Right move between its
// columns and Enter or Space sorts by the one marked.

#include <QHash>
#include <QTreeWidget>

#include <optional>

namespace toolkit {

class ListRow;

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent, const QStringList& columnCaptions);

    double widthTwips() const;
    // column counts from 1, as the column headers do.
    void setColumnWidthTwips(int column, double twips);

    // Adds a row with text in its first column, at the end. In a sorted list
    // it moves to its place before the next events are handled, once the
    // caller has written its other cells.
    ListRow* addRow(const QString& text);
    // The row at a point of the rows' area, or nullptr where there is none.
    QTreeWidgetItem* HitTest(int x, int y);
    // The selected row, or nullptr when none is selected.
    QTreeWidgetItem* SelectedItem() const;
    // Makes row the only selected row and the current one.
    void selectRow(QTreeWidgetItem* row);

    // Sorting by column (from 0) orders the texts listed in ranked by their
    // place there, before any other text (the empty one among them).
    void setColumnRanking(int column, const QStringList& ranked);
    // The place of text in column's ranking, ranked's size for a text that is
    // not listed; -1 when the column has no ranking.
    int rankOf(int column, const QString& text) const;

    // A column after the list's own.
    struct ColumnLook {
        QString caption;
        double widthTwips = 0;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // What a screen reader reads for a cell: %1 the cell's text
        // ("CPU: %1"); an empty cell reads as it is.
        QString spokenForm;
        // Sorting by the column orders rows by the values set with
        // ListRow::setSortValue, first in this order; a row without one
        // comes last in either direction.
        std::optional<Qt::SortOrder> byValue;
    };
    // Makes these the columns after the first fixedColumns, in this order,
    // in place of those there before. A column that stays (by caption)
    // keeps its width and the sort by it; rows sorted by a column that goes
    // keep the order added. The cells of the rows in these columns are to
    // be written again.
    void setTrailingColumns(int fixedColumns, const QList<ColumnLook>& columns);

    bool sortsByValue(int column) const { return m_valueColumns.contains(column); }
    // A column's alignment and its spoken cell text; none where not set.
    QVariant cellAlignment(int column) const;
    QString spokenCell(int column, const QString& text) const;

    // Where the user is in the list: the selected row and the current row
    // (where the keyboard goes on from), each known by the text of a key
    // column, and the scroll offsets.
    struct Place {
        int keyColumn = 0;
        bool hasSelection = false;
        QString selectedKey;
        bool selectedInView = false;
        QString currentKey;
        int currentRow = -1;
        int verticalScroll = 0;
        int horizontalScroll = 0;
    };
    Place place(int keyColumn) const;
    // After the rows were rebuilt: scrolls as before and selects the row with
    // the same key, kept in view if it was. When that key is gone, no row is
    // selected: nothing the user did not choose becomes the target of a
    // command. The current row is the selected one, else the one with the
    // same key, else the one now at its position, so the keyboard goes on
    // from the same place and a focused list always shows where it is.
    void restorePlace(const Place& place);

    // The chosen sort column (from 0), -1 while rows keep the order added.
    int sortedColumn() const { return m_sortColumn; }
    Qt::SortOrder sortedOrder() const { return m_sortOrder; }
    // Puts rows added since the last sort in their place now; it also
    // happens on its own before the next events are handled.
    void applyPendingSort();

    // True from the moment a row is added until the view has laid out its
    // rows again; until then a row's cells change without notice.
    bool rowsAwaitLayout() const { return m_rowsAwaitLayout; }
    void doItemsLayout() override;
    // No place on screen while the list is hidden.
    QRect visualRect(const QModelIndex& index) const override;

signals:
    // A button went down over the rows' area, at x, y in that area. The
    // context-menu key and Shift+F10 report the right button at a point of
    // the selected row.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // The header asked for its menu, to open at globalPosition.
    void headerMenuRequested(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void headerClicked(int column);
    void sortPendingRows();
    void requestMenuForSelectedRow(Qt::KeyboardModifiers modifiers);
    QTreeWidgetItem* rowWithKey(int keyColumn, const QString& key) const;
    QTreeWidgetItem* rowNearest(int position) const;

    QHash<int, QStringList> m_rankings;
    QHash<int, Qt::SortOrder> m_valueColumns;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, QString> m_spokenForms;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sortPending = false;
    bool m_rowsAwaitLayout = false;
};

} // namespace toolkit
