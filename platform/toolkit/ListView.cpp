#include "platform/toolkit/ListView.h"

#include "platform/toolkit/ListHeader.h"
#include "platform/toolkit/ListRow.h"
#include "platform/toolkit/Twips.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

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
}

double ListView::widthTwips() const
{
    return PixelsToTwips(width());
}

void ListView::setColumnWidthTwips(int column, double twips)
{
    setColumnWidth(column - 1, TwipsToPixels(twips));
}

QTreeWidgetItem* ListView::addRow(const QString& text)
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

void ListView::applyPendingSort()
{
    if (!m_sortPending)
        return;
    m_sortPending = false;
    sortItems(m_sortColumn, m_sortOrder);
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
    m_sortOrder = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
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
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        requestMenuForSelectedRow(event->modifiers());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has already been reported as a button going down.
    if (event->reason() != QContextMenuEvent::Keyboard) {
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
