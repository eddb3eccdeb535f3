// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/ListView.h"

#include "platform/toolkit/Accessibility.h"
#include "platform/toolkit/KeyboardFocus.h"
#include "platform/toolkit/ListHeader.h"
#include "platform/toolkit/Twips.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace toolkit {

ListView::ListView(QWidget* parent, const QStringList& columnCaptions)
    : QTreeView(parent)
    , m_model(new ListModel(columnCaptions, this))
{
    // Read through an interface of the toolkit's, which never asks for a
    // row that a rebuild has taken away (see AccessibleList.h).
    SetAccessibleRole(*this, QAccessible::Tree);
    setHeader(new ListHeader(this));
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The vertical scroll offset counts rows whatever the style: a place in
    // the list is a row at the top of the view (see Place).
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Sorting is ours: the rows are sorted as a rebuild hands them over.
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

void ListView::setTrailingColumns(int fixedColumns, const QList<ColumnLook>& columns)
{
    QHash<QString, int> keptWidths;
    for (int column = fixedColumns; column < columnCount(); ++column)
        keptWidths.insert(columnCaption(column), columnWidth(column));
    m_model->setTrailingColumns(fixedColumns, columns);
    for (int index = 0; index < columns.size(); ++index) {
        const ColumnLook& look = columns.at(index);
        setColumnWidth(fixedColumns + index, keptWidths.value(look.caption, TwipsToPixels(look.widthTwips)));
    }
    if (sortedColumn() < 0)
        header()->setSortIndicatorShown(false);
    else
        header()->setSortIndicator(sortedColumn(), sortedOrder());
}

QString ListView::text(int row, int column) const
{
    return row >= 0 && row < rowCount() ? m_model->row(row).text(column) : QString();
}

int ListView::HitTest(int x, int y) const
{
    return indexAt(QPoint(x, y)).row();
}

int ListView::SelectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

int ListView::currentRow() const
{
    return currentIndex().row();
}

void ListView::selectRow(int row)
{
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::makeCurrent(int row)
{
    if (row < 0 || row >= rowCount() || m_model->row(row).isBlank())
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::Clear);
    scrollToRow(row);
}

QRect ListView::rowRect(int row) const
{
    // A row's band runs from the first column in view to the last.
    const int first = header()->logicalIndexAt(-header()->offset());
    const int last = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
    return visualRect(m_model->index(row, first)) | visualRect(m_model->index(row, last));
}

void ListView::scrollToRow(int row)
{
    scrollTo(m_model->index(row, 0));
}

ListView::Place ListView::place(int keyColumn) const
{
    Place place;
    place.keyColumn = keyColumn;
    place.scroll = m_scrollOnShow.value_or(ScrollOffsets{verticalScrollBar()->value(), horizontalScrollBar()->value()});
    if (const int row = SelectedItem(); row >= 0) {
        place.hasSelection = true;
        place.selectedKey = text(row, keyColumn);
        place.selectedInView = viewport()->rect().intersects(QTreeView::visualRect(m_model->index(row, 0)));
    }
    if (const int row = currentRow(); row >= 0) {
        place.currentKey = text(row, keyColumn);
        place.currentRow = row;
    }

    const int top = place.scroll.vertical;
    const auto anchor = [&](int row) {
        const QString key = text(row, keyColumn);
        if (key.isEmpty())
            return false;
        place.anchors.push_back(Place::Anchor{key, row - top});
        return true;
    };
    if (const int row = rowUnderPointer(); row >= 0)
        place.underPointerFirst = anchor(row);
    if (top > 0) {
        const int end = std::min(top + rowsInView(), rowCount());
        for (int row = top; row < end; ++row)
            anchor(row);
    }
    return place;
}

void ListView::restorePlace(const Place& place)
{
    ScrollOffsets scroll = place.scroll;
    bool underPointerKept = false;
    for (std::size_t index = 0; index < place.anchors.size(); ++index) {
        const Place::Anchor& anchor = place.anchors[index];
        if (const int row = rowWithText(place.keyColumn, anchor.key); row >= 0) {
            scroll.vertical = std::max(row - anchor.rowsBelowTop, 0);
            underPointerKept = index == 0 && place.underPointerFirst;
            break;
        }
    }
    if (isVisible())
        applyScroll(scroll);
    else
        m_scrollOnShow = scroll;

    const bool selectable = place.hasSelection && !place.selectedKey.isEmpty();
    const int selected = selectable ? rowWithText(place.keyColumn, place.selectedKey) : -1;
    int current = selected;
    if (current < 0 && !place.currentKey.isEmpty())
        current = rowWithText(place.keyColumn, place.currentKey);
    // The same place in the view: the row that now stands where the
    // current one stood, counted from the top; the top row when there was
    // no current row.
    if (current < 0) {
        const int rowsBelowTop = place.currentRow < 0 ? 0 : place.currentRow - place.scroll.vertical;
        current = rowNearest(std::max(scroll.vertical + rowsBelowTop, 0));
    }
    if (current < 0)
        return;
    // Selecting scrolls to the row; the scroll set above is what counts
    // unless the row was in view.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (selected >= 0)
        selectRow(selected);
    else
        selectionModel()->setCurrentIndex(m_model->index(current, 0), QItemSelectionModel::Clear);
    setAutoScroll(scrolls);
    if (selected >= 0 && place.selectedInView && !underPointerKept)
        scrollToRow(selected);
}

int ListView::rowUnderPointer() const
{
    if (!isVisible())
        return -1;
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    return viewport()->rect().contains(pointer) ? HitTest(pointer.x(), pointer.y()) : -1;
}

int ListView::rowsInView() const
{
    const int height = isVisible() && rowCount() > 0 ? rowHeight(m_model->index(0, 0)) : 0;
    if (height <= 0)
        return 1;
    return (viewport()->height() + height - 1) / height;
}

void ListView::applyScroll(const ScrollOffsets& offsets)
{
    // The scroll ranges follow a new number of rows only once the rows are
    // laid out; the same number keeps the layout there is.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(offsets.vertical);
    horizontalScrollBar()->setValue(offsets.horizontal);
}

// A list on a tab that is not shown leaves its layout until it shows: the
// header's height and the rows' are measured from their texts, in fonts the
// window's first show may not need yet.
void ListView::updateGeometries()
{
    if (!isVisible()) {
        m_geometriesOutdated = true;
        return;
    }
    QTreeView::updateGeometries();
    layOutStrip();
}

void ListView::setStrip(QWidget* strip)
{
    // Beside the list rather than inside it: screen readers meet the list's
    // rows as its children, and would never meet the strip among them.
    m_strip = strip;
    strip->setParent(parentWidget());
    strip->installEventFilter(this);
    layOutStrip();
}

bool ListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        layOutStrip();
    return QTreeView::eventFilter(watched, event);
}

void ListView::layOutStrip()
{
    if (!m_strip)
        return;
    // The tree view keeps the header's height above the rows; the strip's
    // is kept below them, over the scroll bar's side of the frame.
    const QMargins margins = viewportMargins();
    const int height = m_strip->isVisibleTo(parentWidget()) ? m_strip->sizeHint().height() : 0;
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect rows = viewport()->geometry().translated(pos());
    m_strip->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), height);
    m_strip->raise();
}

void ListView::showEvent(QShowEvent* event)
{
    if (std::exchange(m_geometriesOutdated, false))
        QTreeView::updateGeometries();
    if (m_scrollOnShow) {
        applyScroll(*m_scrollOnShow);
        m_scrollOnShow.reset();
    }
    QTreeView::showEvent(event);
}

int ListView::rowNearest(int position) const
{
    int row = std::min(position, rowCount() - 1);
    if (row == rowCount() - 1)
        while (row > 0 && m_model->row(row).isBlank())
            --row;
    return row;
}

QRect ListView::visualRect(const QModelIndex& index) const
{
    // A hidden list has no row on screen. Screen readers learn from a row's
    // place whether it shows, so the rows of a list on a tab that is not
    // shown would otherwise claim to be on screen.
    if (!isVisible())
        return QRect();
    return QTreeView::visualRect(index);
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Qt's tree announces a new current row to screen readers as the focus,
    // whether or not the list has the focus; a rebuild would then read the
    // row aloud while the user is on another control or tab. Only the list
    // that has the focus announces its row.
    if (hasFocus())
        QTreeView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void ListView::headerClicked(int column)
{
    const Qt::SortOrder order = column == sortedColumn()
        ? (sortedOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder)
        : m_model->firstOrder(column);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, order);
    m_model->sort(column, order);
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A right click where there is no row leaves the selection as it was.
    if (event->button() != Qt::RightButton || indexAt(at).isValid())
        QTreeView::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void ListView::keyboardSearch(const QString& search)
{
    const bool printable = std::all_of(search.cbegin(), search.cend(), [](QChar c) { return c.isPrint(); });
    if (printable && !search.trimmed().isEmpty())
        emit typed(search);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit escapePressed();
        event->ignore();
        return;
    }
    // The menu key itself arrives as a context-menu request (see below).
    if (IsShiftF10(*event)) {
        event->accept();
        requestMenuForSelectedRow(event->modifiers());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has already been reported as a button going down.
    if (!IsMenuKeyRequest(*event)) {
        QTreeView::contextMenuEvent(event);
        return;
    }
    event->accept();
    requestMenuForSelectedRow(event->modifiers());
}

void ListView::requestMenuForSelectedRow(Qt::KeyboardModifiers modifiers)
{
    const int row = SelectedItem();
    if (row < 0)
        return;
    scrollToRow(row);
    const QRect visible = rowRect(row).intersected(viewport()->rect());
    if (visible.isEmpty())
        return;
    emit mouseDown(Qt::RightButton, modifiers, visible.center().x(), visible.center().y());
}

} // namespace toolkit
