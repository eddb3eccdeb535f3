#include "platform/toolkit/ListView.h"

#include "platform/toolkit/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace toolkit {

ListView::ListView(QWidget* parent, const QStringList& columnCaptions)
    : QTreeWidget(parent)
{
    setColumnCount(int(columnCaptions.size()));
    setHeaderLabels(columnCaptions);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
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
    auto* row = new QTreeWidgetItem(this);
    row->setText(0, text);
    return row;
}

QTreeWidgetItem* ListView::HitTest(int x, int y) const
{
    return itemAt(x, y);
}

QTreeWidgetItem* ListView::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? currentItem() : selected.first();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

} // namespace toolkit
