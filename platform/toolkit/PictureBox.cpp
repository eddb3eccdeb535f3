// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/PictureBox.h"

#include "platform/toolkit/KeyboardFocus.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace toolkit {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , m_background(Qt::black)
{
    // Qt does not clear the widget before a paint, so paintEvent must cover its whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The kept pixels were filled with the old colour, so a new background also erases the drawing.
void PictureBox::setBackColor(VbColor color)
{
    m_background = ToQColor(color);
    Cls();
}

void PictureBox::Line(int x1, int y1, int x2, int y2, VbColor color)
{
    // Comes before the painter opens, since it may replace the image and creates it on first use.
    fitDrawing();
    QPainter painter(&m_drawing);
    painter.translate(-m_origin, 0);
    painter.setPen(QPen(ToQColor(color), 1));
    painter.drawLine(x1, y1, x2, y2);
    update(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1));
}

void PictureBox::Cls()
{
    fitDrawing();
    m_drawing.fill(m_background);
    update();
}

std::optional<VbColor> PictureBox::Point(int x, int y) const
{
    const QPoint at(x - m_origin, y);
    // The image runs past the box's right end, so both tests count: in a box 100 wide, column 150
    // may have a pixel but gives nothing.
    if (!rect().contains(x, y) || !m_drawing.rect().contains(at))
        return std::nullopt;
    return FromQColor(QColor(m_drawing.pixel(at)));
}

void PictureBox::ShiftOrigin(int offset)
{
    // A pixel keeps its image column while its box column falls by offset: with origin 300 and
    // offset 200, image column 50 goes from box column 350 to 150.
    m_origin -= offset;
    setGeometry(x() + offset, y(), width() - offset, height());
    fitDrawing();
}

int PictureBox::firstColumnInView() const
{
    return std::max(0, -x());
}

bool PictureBox::drawingHasBoxHeight() const
{
    return m_drawing.height() == height();
}

bool PictureBox::drawingHoldsViewToRightEnd() const
{
    return m_origin <= firstColumnInView() && m_origin + m_drawing.width() >= width();
}

bool PictureBox::drawingHoldsLittleOutOfView() const
{
    // A new image starts one margin back, so it lasts for another margin of scrolling: made at
    // first column 1000, it starts at 744 and stays until that column passes 1256.
    return m_origin >= firstColumnInView() - 2 * KeptMargin;
}

void PictureBox::fitDrawing()
{
    if (drawingHasBoxHeight() && drawingHoldsViewToRightEnd() && drawingHoldsLittleOutOfView())
        return;
    // A new window on the box: from one margin left of the first column in
    // view to one margin past the right end.
    const int keepFrom = std::max(0, firstColumnInView() - KeptMargin);
    // At least one pixel each way, as a painter cannot open on a null image. With x() at -1000 and
    // a width of 1500, keepFrom is 744 and the image 1012 wide.
    QImage moved(std::max(width() - keepFrom + KeptMargin, 1), std::max(height(), 1), QImage::Format_RGB32);
    moved.fill(m_background);
    if (!m_drawing.isNull()) {
        QPainter painter(&moved);
        painter.drawImage(m_origin - keepFrom, 0, m_drawing);
    }
    m_drawing = moved;
    m_origin = keepFrom;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    fitDrawing();
    QPainter painter(this);
    const QRect area = event->rect();
    // The area in image columns, cut to what the image holds; any shortfall is filled with
    // background below.
    const QRect kept = area.translated(-m_origin, 0).intersected(m_drawing.rect());
    if (kept.translated(m_origin, 0) != area)
        painter.fillRect(area, m_background);
    painter.drawImage(kept.topLeft() + QPoint(m_origin, 0), m_drawing, kept);
    DrawFocusRing(painter, *this, partInView());
}

QRect PictureBox::partInView() const
{
    if (!parentWidget())
        return rect();
    // With x() at -400 in a container 300 wide, this gives columns 400 to 699.
    return rect().intersected(QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size()));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // The menu key itself arrives as a context-menu request (see below).
    if (!IsShiftF10(*event)) {
        // The base class ignores the key, which lets it go on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    reportMenuKey(event->modifiers());
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has already been reported as a button going down.
    if (!IsMenuKeyRequest(*event)) {
        QWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    reportMenuKey(event->modifiers());
}

void PictureBox::reportMenuKey(Qt::KeyboardModifiers modifiers)
{
    const QPoint middle = partInView().center();
    emit mouseDown(Qt::RightButton, modifiers, middle.x(), middle.y());
}

} // namespace toolkit
