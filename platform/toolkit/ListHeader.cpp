// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/ListHeader.h"

#include "platform/toolkit/FontToFit.h"
#include "platform/toolkit/KeyboardFocus.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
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
    setFocusPolicy(Qt::TabFocus);
}

int ListHeader::markedSection() const
{
    if (m_marked >= 0 && m_marked < count() && !isSectionHidden(m_marked))
        return m_marked;
    return shownSectionFrom(0, +1);
}

int ListHeader::shownSectionFrom(int visual, int step) const
{
    for (; visual >= 0 && visual < count(); visual += step)
        if (const int section = logicalIndex(visual); !isSectionHidden(section))
            return section;
    return -1;
}

void ListHeader::mark(int logicalIndex)
{
    if (logicalIndex < 0)
        return;
    m_marked = logicalIndex;
    // The marked column scrolls into view with the rows below it.
    if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget())) {
        const QModelIndex top = view->model()->index(0, logicalIndex);
        if (top.isValid())
            view->scrollTo(top);
    }
    viewport()->update();
}

void ListHeader::keyPressEvent(QKeyEvent* event)
{
    if (IsShiftF10(*event)) {
        event->accept();
        requestMenuAtMark();
        return;
    }
    const int marked = markedSection();
    const int visual = marked >= 0 ? visualIndex(marked) : 0;
    switch (event->key()) {
    case Qt::Key_Left: mark(shownSectionFrom(visual - 1, -1)); break;
    case Qt::Key_Right: mark(shownSectionFrom(visual + 1, +1)); break;
    case Qt::Key_Home: mark(shownSectionFrom(0, +1)); break;
    case Qt::Key_End: mark(shownSectionFrom(count() - 1, -1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (marked >= 0 && sectionsClickable())
            emit sectionClicked(marked);
        break;
    default: QHeaderView::keyPressEvent(event); return;
    }
    event->accept();
}

void ListHeader::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (IsMenuKeyRequest(*event))
        requestMenuAtMark();
    else
        emit menuRequested(event->globalPos());
}

void ListHeader::requestMenuAtMark()
{
    const int marked = markedSection();
    const QRect section = marked >= 0 ? QRect(sectionViewportPosition(marked), 0, sectionSize(marked), height())
                                      : rect();
    const QRect shown = section.intersected(viewport()->rect());
    const QPoint below = shown.isEmpty() ? rect().bottomLeft() : QPoint(shown.center().x(), shown.bottom());
    emit menuRequested(viewport()->mapToGlobal(below));
}

void ListHeader::focusInEvent(QFocusEvent* event)
{
    QHeaderView::focusInEvent(event);
    viewport()->update();
}

void ListHeader::focusOutEvent(QFocusEvent* event)
{
    QHeaderView::focusOutEvent(event);
    viewport()->update();
}

QFont ListHeader::captionFont(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    option.section = logicalIndex;
    option.text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const int width = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    if (logicalIndex < 0)
        return FontToFit(font(), option.text, width);
    if (std::size_t(logicalIndex) >= m_fitted.size())
        m_fitted.resize(std::size_t(logicalIndex) + 1);
    FittedCaption& kept = m_fitted[std::size_t(logicalIndex)];
    if (kept.width != width || kept.text != option.text || kept.font != font())
        kept = {option.text, width, font(), FontToFit(font(), option.text, width)};
    return kept.fitted;
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The style draws the caption across the whole section; the arrow is
    // drawn above it afterwards.
    option->sortIndicator = QStyleOptionHeader::None;
    // The style cuts a caption short by these metrics, and draws it in the
    // painter's font, which paintSection sets to the same.
    option->fontMetrics = QFontMetrics(captionFont(logicalIndex));
}

void ListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->setFont(captionFont(logicalIndex));
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (hasFocus() && logicalIndex == markedSection() && rect.isValid()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect.adjusted(2, 2, -2, -2);
        painter->save();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
        painter->restore();
    }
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
