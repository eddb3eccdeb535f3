#include "platform/toolkit/ListView.h"

#include "platform/toolkit/KeyboardFocus.h"
#include "platform/toolkit/ListHeader.h"
#include "platform/toolkit/ListRow.h"
#include "platform/toolkit/Twips.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace toolkit {

ListView::ListView(QWidget* parent, const QStringList& columnCaptions)
    : QTreeWidget(parent)
{
    setHeader(new ListHeader(this));
    setColumnCount(int(columnCaptions.size()));
    setHeaderLabels(columnCaptions);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Sorting is ours, not the tree's: the tree would re-sort after every
    // cell written while a list is rebuilt.
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::headerClicked);
    connect(static_cast<ListHeader*>(header()), &ListHeader::menuRequested, this, &ListView::headerMenuRequested);
}

double ListView::widthTwips() const
{
    return PixelsToTwips(width());
}

void ListView::setColumnWidthTwips(int column, double twips)
{
    setColumnWidth(column - 1, TwipsToPixels(twips));
}

ListRow* ListView::addRow(const QString& text)
{
    auto* row = new ListRow(this);
    // Adding a row makes the view lay out all rows before it shows them.
    m_rowsAwaitLayout = true;
    row->setText(0, text);
    // The row's other cells are written after it is added, so it is put in
    // its place once the caller is done.
    if (m_sortColumn >= 0 && !m_sortPending) {
        m_sortPending = true;
        QMetaObject::invokeMethod(this, &ListView::applyPendingSort, Qt::QueuedConnection);
    }
    return row;
}

void ListView::setColumnRanking(int column, const QStringList& ranked)
{
    m_rankings.insert(column, ranked);
}

int ListView::rankOf(int column, const QString& text) const
{
    const auto ranking = m_rankings.constFind(column);
    if (ranking == m_rankings.cend())
        return -1;
    const qsizetype place = ranking->indexOf(text);
    return int(place >= 0 ? place : ranking->size());
}

void ListView::setTrailingColumns(int fixedColumns, const QList<ColumnLook>& columns)
{
    QHash<QString, int> keptWidths;
    for (int column = fixedColumns; column < columnCount(); ++column)
        keptWidths.insert(headerItem()->text(column), columnWidth(column));
    const QString sortCaption = m_sortColumn >= fixedColumns ? headerItem()->text(m_sortColumn) : QString();
    for (int column = fixedColumns; column < columnCount(); ++column) {
        m_alignments.remove(column);
        m_spokenForms.remove(column);
        m_valueColumns.remove(column);
    }

    setColumnCount(fixedColumns + int(columns.size()));
    int sortColumn = m_sortColumn < fixedColumns ? m_sortColumn : -1;
    for (int index = 0; index < columns.size(); ++index) {
        const ColumnLook& look = columns.at(index);
        const int column = fixedColumns + index;
        headerItem()->setText(column, look.caption);
        headerItem()->setTextAlignment(column, look.alignment);
        setColumnWidth(column, keptWidths.value(look.caption, TwipsToPixels(look.widthTwips)));
        m_alignments.insert(column, look.alignment);
        if (!look.spokenForm.isEmpty())
            m_spokenForms.insert(column, look.spokenForm);
        if (look.byValue)
            m_valueColumns.insert(column, *look.byValue);
        if (!sortCaption.isEmpty() && look.caption == sortCaption)
            sortColumn = column;
    }
    m_sortColumn = sortColumn;
    if (m_sortColumn < 0) {
        m_sortPending = false;
        header()->setSortIndicatorShown(false);
    } else {
        header()->setSortIndicator(m_sortColumn, m_sortOrder);
    }
}

QVariant ListView::cellAlignment(int column) const
{
    const auto alignment = m_alignments.constFind(column);
    return alignment == m_alignments.cend() ? QVariant() : QVariant(int(*alignment));
}

QString ListView::spokenCell(int column, const QString& text) const
{
    const auto pattern = m_spokenForms.constFind(column);
    if (pattern == m_spokenForms.cend() || text.isEmpty())
        return text;
    return pattern->arg(text);
}

void ListView::applyPendingSort()
{
    if (!m_sortPending)
        return;
    m_sortPending = false;
    sortItems(m_sortColumn, m_sortOrder);
}

ListView::Place ListView::place(int keyColumn) const
{
    Place place;
    place.keyColumn = keyColumn;
    place.verticalScroll = verticalScrollBar()->value();
    place.horizontalScroll = horizontalScrollBar()->value();
    if (QTreeWidgetItem* row = SelectedItem()) {
        place.hasSelection = true;
        place.selectedKey = row->text(keyColumn);
        place.selectedInView = viewport()->rect().intersects(QTreeView::visualRect(indexFromItem(row)));
    }
    if (QTreeWidgetItem* row = currentItem()) {
        place.currentKey = row->text(keyColumn);
        place.currentRow = indexOfTopLevelItem(row);
    }
    return place;
}

void ListView::restorePlace(const Place& place)
{
    applyPendingSort();
    // The scroll ranges follow the new rows only once they are laid out.
    doItemsLayout();
    verticalScrollBar()->setValue(place.verticalScroll);
    horizontalScrollBar()->setValue(place.horizontalScroll);

    QTreeWidgetItem* selected = place.hasSelection ? rowWithKey(place.keyColumn, place.selectedKey) : nullptr;
    QTreeWidgetItem* current = selected;
    if (!current && !place.currentKey.isEmpty())
        current = rowWithKey(place.keyColumn, place.currentKey);
    if (!current)
        current = rowNearest(std::max(place.currentRow, 0));
    if (!current)
        return;
    // Selecting scrolls to the row; the scroll set above is what counts
    // unless the row was in view.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (selected)
        selectRow(selected);
    else
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
    if (selected && place.selectedInView)
        scrollToItem(selected, EnsureVisible);
}

QTreeWidgetItem* ListView::rowWithKey(int keyColumn, const QString& key) const
{
    for (int index = 0; index < topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = topLevelItem(index);
        if (row->text(keyColumn) == key)
            return row;
    }
    return nullptr;
}

// The row at position, or the last one that holds something when the list
// is now shorter.
QTreeWidgetItem* ListView::rowNearest(int position) const
{
    int index = std::min(position, topLevelItemCount() - 1);
    if (index == topLevelItemCount() - 1)
        while (index > 0 && static_cast<const ListRow*>(topLevelItem(index))->isBlank())
            --index;
    return index >= 0 ? topLevelItem(index) : nullptr;
}

QRect ListView::visualRect(const QModelIndex& index) const
{
    // A hidden list has no row on screen. Screen readers learn from a row's
    // place whether it shows, so the rows of a list on a tab that is not
    // shown would otherwise claim to be on screen.
    if (!isVisible())
        return QRect();
    return QTreeWidget::visualRect(index);
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Qt's tree announces a new current row to screen readers as the focus,
    // whether or not the list has the focus; a rebuild would then read the
    // row aloud while the user is on another control or tab. Only the list
    // that has the focus announces its row.
    if (hasFocus())
        QTreeWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void ListView::doItemsLayout()
{
    QTreeWidget::doItemsLayout();
    m_rowsAwaitLayout = false;
}

QTreeWidgetItem* ListView::HitTest(int x, int y)
{
    applyPendingSort();
    return itemAt(x, y);
}

QTreeWidgetItem* ListView::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void ListView::selectRow(QTreeWidgetItem* row)
{
    setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::headerClicked(int column)
{
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = m_valueColumns.value(column, Qt::AscendingOrder);
    m_sortColumn = column;
    m_sortPending = false;
    header()->setSortIndicatorShown(true);
    sortItems(m_sortColumn, m_sortOrder);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A right click where there is no row leaves the selection as it was.
    if (event->button() != Qt::RightButton || itemAt(at))
        QTreeWidget::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // The menu key itself arrives as a context-menu request (see below).
    if (IsShiftF10(*event)) {
        event->accept();
        requestMenuForSelectedRow(event->modifiers());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has already been reported as a button going down.
    if (!IsMenuKeyRequest(*event)) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    requestMenuForSelectedRow(event->modifiers());
}

void ListView::requestMenuForSelectedRow(Qt::KeyboardModifiers modifiers)
{
    applyPendingSort();
    QTreeWidgetItem* row = SelectedItem();
    if (!row)
        return;
    scrollToItem(row);
    const QRect visible = visualItemRect(row).intersected(viewport()->rect());
    if (visible.isEmpty())
        return;
    emit mouseDown(Qt::RightButton, modifiers, visible.center().x(), visible.center().y());
}

} // namespace toolkit
