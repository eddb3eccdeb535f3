// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list view in report style: a header with captioned columns whose widths
// are set in twips, rows of texts, and the row at a point. Rows are counted
// from 0, -1 standing for none; columns are counted from 0 except where the
// widths are set, as the column headers count them.
//
// The rows live in a ListModel as plain values, and a rebuild replaces them
// all at once (setRows). Clicking a column header sorts the rows by that
// column, clicking it again reverses the order; rows given later take their
// place in the chosen order too (see ListModel for how cells compare).
//
// Columns after the list's own come and go (setTrailingColumns), so that
// only the shown ones are columns at all, to screen readers too. The header
// opens a menu on a right click, on the menu key and on Shift+F10 (see
// headerMenuRequested); with the focus, Left and Right move between its
// columns and Enter or Space sorts by the one marked.
//
// Typing a printable character in the list does not jump to a row that
// begins with it: the list reports it (typed), for a filter to take it.
// A strip under the rows (setStrip) takes its height from the rows' area
// while it shows, inside the list's frame: it covers no row, and the list
// keeps its place and size.

#include "platform/toolkit/ListModel.h"
#include "platform/toolkit/ListRow.h"

#include <QTreeView>

#include <optional>
#include <vector>

namespace toolkit {

class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent, const QStringList& columnCaptions);

    double widthTwips() const;
    // column counts from 1, as the column headers do.
    void setColumnWidthTwips(int column, double twips);

    int columnCount() const { return m_model->columnCount(); }
    QString columnCaption(int column) const { return m_model->caption(column); }
    void setColumnCaption(int column, const QString& caption) { m_model->setCaption(column, caption); }

    // Puts these rows in place of all the list's rows, in the chosen order;
    // the selection is to be chosen again (restorePlace).
    void setRows(std::vector<ListRow> rows) { m_model->setRows(std::move(rows)); }
    int rowCount() const { return m_model->rowCount(); }
    // A cell's text; the null text for a cell never written or a row that
    // is not there.
    QString text(int row, int column) const;
    // Writes one cell of a shown row.
    void setText(int row, int column, const QString& text) { m_model->setText(row, column, text); }
    // The first row whose cell in column holds text, -1 when none does.
    int rowWithText(int column, const QString& text) const { return m_model->rowWithText(column, text); }

    // Shows only the rows that hold every word (see ListModel::setFilter).
    void setFilter(const QStringList& words, const QList<int>& columns) { m_model->setFilter(words, columns); }
    bool filtering() const { return m_model->filtering(); }
    int matchCount() const { return m_model->matchCount(); }

    // The widget shown under the rows while it is visible, across the
    // rows' area; the list's parent owns it.
    void setStrip(QWidget* strip);

    // The row at a point of the rows' area, -1 where there is none.
    int HitTest(int x, int y) const;
    // The selected row, -1 when none is selected.
    int SelectedItem() const;
    // The row the keyboard goes on from, -1 while there is none.
    int currentRow() const;
    // Makes row the only selected row and the current one.
    void selectRow(int row);
    // Makes row, unless blank, the current row with none selected, in view.
    void makeCurrent(int row);
    // Where row is in the rows' area, across the columns in view.
    QRect rowRect(int row) const;
    void scrollToRow(int row);

    // Sorting by column (from 0) orders the texts listed in ranked by their
    // place there, before any other text (the empty one among them).
    void setColumnRanking(int column, const QStringList& ranked) { m_model->setRanking(column, ranked); }

    using ColumnLook = ListModel::ColumnLook;
    // Makes these the columns after the first fixedColumns, in this order,
    // in place of those there before. A column that stays (by caption)
    // keeps its width and the sort by it; rows sorted by a column that goes
    // keep their order, and rebuilt rows the order they are given in. The
    // rows' cells in these columns are to be written again.
    void setTrailingColumns(int fixedColumns, const QList<ColumnLook>& columns);

    // The scroll offsets; the vertical one counts rows, so it is the row
    // at the top of the view.
    struct ScrollOffsets {
        int vertical = 0;
        int horizontal = 0;
    };
    // Where the user is in the list: the selected row and the current row
    // (where the keyboard goes on from), each known by the text of a key
    // column, and what is in view.
    struct Place {
        // A row in view, known by its key, and how many rows below the top
        // of the view it is.
        struct Anchor {
            QString key;
            int rowsBelowTop = 0;
        };
        int keyColumn = 0;
        bool hasSelection = false;
        QString selectedKey;
        bool selectedInView = false;
        QString currentKey;
        int currentRow = -1;
        ScrollOffsets scroll;
        // The rows in view that hold a key: the one under the mouse pointer
        // first (when underPointerFirst), then from the top down unless the
        // view is at the start of the list.
        std::vector<Anchor> anchors;
        bool underPointerFirst = false;
    };
    Place place(int keyColumn) const;
    // After the rows were rebuilt: the view stays on the same rows, not on
    // the same row numbers. The first row in view whose key is still there
    // stands where it stood, the row under the pointer before any other:
    // where the user points, and what the user sees at the top, is what was
    // there before, whatever rows came and went above it. A view at the
    // start of the list stays there, unless the pointer is on a row: the
    // rows of a list sorted by a changing figure (CPU) trade places at each
    // rebuild, and the view must not follow the one that was first down the
    // list. Only when none of those rows is left does the view keep its
    // scroll offsets.
    //
    // The row with the selected key is selected again, and kept in view if
    // it was, unless that would move the row under the pointer. When that
    // key is gone, no row is selected: nothing the user did not choose
    // becomes the target of a command. The current row is the selected one,
    // else the one with the same key, else the one now at its place in the
    // view, so the keyboard goes on from the same place and a focused list
    // always shows where it is. A row with nothing in it (the one a list may
    // end with) names nothing: it is neither selected again nor made the
    // current row, unless it is the only row.
    void restorePlace(const Place& place);

    // The chosen sort column (from 0), -1 while rows keep the order given.
    int sortedColumn() const { return m_model->sortColumn(); }
    Qt::SortOrder sortedOrder() const { return m_model->sortOrder(); }

    // No place on screen while the list is hidden.
    QRect visualRect(const QModelIndex& index) const override;

protected slots:
    void updateGeometries() override;

signals:
    // A button went down over the rows' area, at x, y in that area. The
    // context-menu key and Shift+F10 report the right button at a point of
    // the selected row.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // The header asked for its menu, to open at globalPosition.
    void headerMenuRequested(const QPoint& globalPosition);
    // Printable text typed in the list, which a plain list view would
    // search its rows for.
    void typed(const QString& text);
    // Escape in the list.
    void escapePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void keyboardSearch(const QString& search) override;

private:
    void headerClicked(int column);
    void requestMenuForSelectedRow(Qt::KeyboardModifiers modifiers);
    // The row at position, or the last one that holds something when the
    // list is now shorter; -1 when the list is empty.
    int rowNearest(int position) const;
    // The row under the mouse pointer, -1 where there is none in view.
    int rowUnderPointer() const;
    // How many rows the view shows from its top, the last one perhaps in
    // part; 1 while the list is hidden, where the top row is what shows.
    int rowsInView() const;

    void applyScroll(const ScrollOffsets& offsets);

    // Places the strip under the rows' area and makes room for it there.
    void layOutStrip();

    ListModel* m_model;
    QWidget* m_strip = nullptr;
    // What a hidden list leaves until it shows: the header's and the scroll
    // bars' geometry, and the scroll offsets a rebuild restored.
    bool m_geometriesOutdated = false;
    std::optional<ScrollOffsets> m_scrollOnShow;
};

} // namespace toolkit
