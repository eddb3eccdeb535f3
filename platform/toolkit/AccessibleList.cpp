// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/AccessibleList.h"

#include "platform/toolkit/AccessibleLeaf.h"

#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTreeView>

namespace toolkit {

namespace {

// What a cell and a column's caption share: the view they are in and their
// place in the list's table.
class ListPart : public AccessibleLeaf {
public:
    // A cell passes its model row here and a column's caption passes -1, which puts the captions
    // one row above the first cell in the arithmetic of AccessibleList::indexOfChild.
    ListPart(QTreeView* view, int row, int column)
        : m_view(view)
        , m_row(row)
        , m_column(column)
    {
    }

    // Valid for as long as the view is: a place whose row is gone answers
    // nothing rather than be taken for a broken object.
    bool isValid() const override { return !m_view.isNull(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }

    bool isIn(const QTreeView* view) const { return m_view == view; }
    int row() const { return m_row; }
    int column() const { return m_column; }

protected:
    QAbstractItemModel* model() const { return m_view ? m_view->model() : nullptr; }
    // The rectangle on screen of a part of the view given in the
    // coordinates of one of its widgets.
    static QRect onScreen(const QWidget* widget, const QRect& rect)
    {
        // An empty rectangle stays null instead of being mapped: mapping it would give a part that
        // takes no room a position on screen.
        return rect.isEmpty() ? QRect() : QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
    }

    // Turns null when the view is destroyed, so a part that Qt still holds by its id answers
    // nothing instead of reaching into a dead widget. Code that uses it must first check it,
    // directly or through model().
    QPointer<QTreeView> m_view;
    int m_row;
    int m_column;
};

// Keeps a place and no model index, since a plain index must not be kept across changes of the
// model. Each answer about content, position or selection looks the index up again and must allow
// for its being invalid.
class ListCell : public ListPart, public QAccessibleTableCellInterface {
public:
    using ListPart::ListPart;

    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    QString text(QAccessible::Text kind) const override
    {
        const QModelIndex index = modelIndex();
        if (!index.isValid())
            return QString();
        switch (kind) {
        case QAccessible::Name: {
            const QVariant spoken = index.data(Qt::AccessibleTextRole);
            // The display text stands in when the model gives no value at all for the spoken role.
            // A valid but empty string counts as an answer, so a model can make a cell read as
            // nothing that way.
            return spoken.isValid() ? spoken.toString() : index.data(Qt::DisplayRole).toString();
        }
        case QAccessible::Description: return index.data(Qt::AccessibleDescriptionRole).toString();
        default: return QString();
        }
    }

    QRect rect() const override
    {
        const QModelIndex index = modelIndex();
        // visualRect is in the coordinates of the viewport, not of the view, whose header and
        // frame would shift it; hence the viewport does the mapping. A valid index also implies
        // that m_view is not null, because modelIndex() gets it through the view's model.
        return index.isValid() ? onScreen(m_view->viewport(), m_view->visualRect(index)) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QModelIndex index = modelIndex();
        if (!index.isValid()) {
            // A place without a row reports itself invisible, and the return here keeps the lines
            // below from using an invalid index.
            state.invisible = true;
            return state;
        }
        const QRect shown = m_view->viewport()->rect();
        // A row scrolled out of sight, or one with an empty rectangle, does not intersect the
        // viewport and so counts as invisible. One that shows in part is still visible.
        if (!shown.intersects(m_view->visualRect(index)))
            state.invisible = true;
        if (index.flags() & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
        }
        state.selected = isSelected();
        state.focused = m_view->currentIndex() == index;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed because the result is a void pointer: the table cell part lies at
        // another address in the object than the QAccessibleInterface part, and the caller
        // converts the pointer straight back to the type it asked for.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override
    {
        const QModelIndex index = modelIndex();
        return index.isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // The row now at this place; none once the list is shorter.
    QModelIndex modelIndex() const
    {
        QAbstractItemModel* rows = model();
        return rows ? rows->index(m_row, m_column) : QModelIndex();
    }
};

class ListColumnCaption : public ListPart {
public:
    // Row -1 is the caption row. With 4 columns the caption of column 2 gets child index (-1 + 1)
    // * 4 + 2 = 2, ahead of the first cell, which gets 4.
    ListColumnCaption(QTreeView* view, int column)
        : ListPart(view, -1, column)
    {
    }

    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text kind) const override
    {
        QAbstractItemModel* rows = model();
        if (kind != QAccessible::Name || !rows)
            return QString();
        return rows->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    QRect rect() const override
    {
        if (!m_view)
            return QRect();
        const QHeaderView* header = m_view->header();
        // The section's position already takes horizontal scrolling into account. A hidden section
        // has size 0, so onScreen returns a null rectangle for it.
        return onScreen(header, QRect(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column),
                                      header->height()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_view || !m_view->header()->isVisible() || m_view->header()->isSectionHidden(m_column))
            state.invisible = true;
        return state;
    }
};

// The view's children: first a caption per column, then the cells, a row
// of the table at a time.
class AccessibleList : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // The role is fixed because ToolkitInterface picks this class just for a QTreeView that was
    // given the Tree role.
    explicit AccessibleList(QTreeView* view)
        : QAccessibleWidget(view, QAccessible::Tree)
    {
    }
    // Both limits are needed as 0 to clear everything: captions sit in row -1 and escape the row
    // test, but their column is at least 0, so the column test takes them.
    ~AccessibleList() override { forgetPlacesFrom(0, 0); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The extra row is the caption row: 3 rows of 4 columns make (3 + 1) * 4 = 16 children.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    // Undoes the numbering of indexOfChild. With 4 columns, index 2 gives row 2 / 4 - 1 = -1 and
    // so the caption of column 2, while index 5 gives row 0, column 1. The check for no columns
    // must come first, since the division would otherwise be by zero.
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0)
            return nullptr;
        const int row = index / columns - 1;
        const int column = index % columns;
        if (row >= rowCount())
            return nullptr;
        return row < 0 ? caption(column) : cellAt(row, column);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The child may be an interface of another kind, such as one of a widget inside the view,
        // so its type is tested at run time. The cast also yields null for a null child.
        const auto* part = dynamic_cast<const ListPart*>(child);
        if (!part || !part->isIn(view()))
            return -1;
        return (part->row() + 1) * columnCount() + part->column();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Looks among the rows alone: a point where the view has no item gives null, and column
        // captions are not searched.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    // The table.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Asked for a row that a rebuild has just taken away, Qt's bridge
        // may go on to ask the cell's extent: a place that is gone still has
        // a cell, which answers nothing.
        if (row < 0 || column < 0 || column >= columnCount())
            return nullptr;
        // The cell is built if place() has none for this row and column yet; otherwise the one
        // made earlier is returned, so a screen reader keeps meeting the same object.
        return place(row, column, [&] { return new ListCell(view(), row, column); });
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }

    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    int selectedColumnCount() const override { return 0; }
    // Counts rows selected in full, while selectedCellCount counts single cells: two whole rows of
    // 4 columns give 2 here and 8 there.
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        // selectedRows() of the selection model gives one index, in column 0, for each row whose
        // columns are all selected, so no row number appears twice.
        if (QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedRows())
                rows << index.row();
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        QItemSelectionModel* selection = view()->selectionModel();
        return selection && row >= 0 && row < rowCount() && selection->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override
    {
        if (!view()->selectionModel() || row < 0 || row >= rowCount())
            return false;
        // Replaces the previous selection instead of adding to it, and makes the row the current
        // one too, so the focused state of the cells moves with it.
        view()->selectionModel()->setCurrentIndex(model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        // A row out of range, or one selected in part, is refused here as well, because
        // isRowSelected answers false for both.
        if (!isRowSelected(row))
            return false;
        view()->selectionModel()->select(model()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }

    // Places that no longer exist are forgotten: a screen reader that asks
    // for one again finds nothing there.
    void modelChange(QAccessibleTableModelChangeEvent* change) override
    {
        // A cell written anew leaves every place there is.
        if (change->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetPlacesFrom(rowCount(), columnCount());
    }

private:
    QTreeView* view() const { return static_cast<QTreeView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }

    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    QAccessibleInterface* caption(int column) const
    {
        return place(-1, column, [&] { return new ListColumnCaption(view(), column); });
    }

    // Finds the part at a place or makes it. A new part is registered with QAccessible, which then
    // owns it; m_parts keeps the id, so the part must be released through forgetPlacesFrom and not
    // deleted directly. An absent key yields 0, which is no valid id.
    template <typename Make>
    QAccessibleInterface* place(int row, int column, Make make) const
    {
        const Place key{row, column};
        if (const QAccessible::Id id = m_parts.value(key))
            return QAccessible::accessibleInterface(id);
        QAccessibleInterface* made = make();
        m_parts.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Forgets the cells from row on, and every place from column on.
    void forgetPlacesFrom(int row, int column)
    {
        // With 3 rows and 4 columns left, a cell in row 3 or a caption of column 4 goes, while the
        // cells of rows 0 to 2 and the captions of columns 0 to 3 stay. The id is used before its
        // entry is erased, and erase() gives the next entry, so the iterator advances by hand in
        // the other branch alone.
        for (auto part = m_parts.begin(); part != m_parts.end();) {
            if (part.key().first >= row || part.key().second >= column) {
                QAccessible::deleteAccessibleInterface(part.value());
                part = m_parts.erase(part);
            } else {
                ++part;
            }
        }
    }

    using Place = std::pair<int, int>;
    // Mutable because the const lookups, such as child() and cellAt(), fill it on first use.
    mutable QHash<Place, QAccessible::Id> m_parts;
};

QList<QAccessibleInterface*> ListCell::columnHeaderCells() const
{
    QAccessibleInterface* list = parent();
    if (!list)
        return {};
    // The captions take the first columnCount() child indexes, so for a column of the model its
    // number is also the child index of its caption.
    return {list->child(m_column)};
}

} // namespace

QAccessibleInterface* MakeAccessibleList(QTreeView* view)
{
    return new AccessibleList(view);
}

} // namespace toolkit
