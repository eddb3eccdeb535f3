#include "platform/toolkit/ListHeader.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>

namespace toolkit {

namespace {

// A small solid chevron in a strip of its own, clear of the section's top
// edge and of the caption below. Drawn here rather than by the style:
// styles size and shift their arrow for the right end of a section, not for
// a strip this low.
constexpr int ArrowWidth = 7;
constexpr int ArrowHeight = 4;
constexpr int ArrowTop = 2;
constexpr int StripHeight = ArrowTop + ArrowHeight + 1;

} // namespace

ListHeader::ListHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As a tree view's own header: captions start at the left.
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The style draws the caption across the whole section; the arrow is
    // drawn above it afterwards.
    option->sortIndicator = QStyleOptionHeader::None;
}

void ListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!rect.isValid() || !isSortIndicatorShown() || sortIndicatorSection() != logicalIndex)
        return;
    // Pointing up for an ascending order, as Windows shows it.
    const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
    const int left = rect.center().x() - ArrowWidth / 2;
    const int top = rect.top() + ArrowTop;
    const int bottom = top + ArrowHeight - 1;
    const int tipY = up ? top : bottom;
    const int baseY = up ? bottom : top;
    const QPolygon arrow{{QPoint(left, baseY), QPoint(left + ArrowWidth - 1, baseY),
                          QPoint(left + ArrowWidth / 2, tipY)}};
    painter->save();
    painter->setClipRect(rect);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->drawPolygon(arrow);
    painter->restore();
}

QSize ListHeader::sectionSizeFromContents(int logicalIndex) const
{
    // The caption keeps its own room below the arrow's strip.
    return QHeaderView::sectionSizeFromContents(logicalIndex) + QSize(0, StripHeight);
}

} // namespace toolkit
