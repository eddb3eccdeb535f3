#include "platform/toolkit/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , m_background(Qt::black)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(VbColor color)
{
    m_background = ToQColor(color);
    Cls();
}

void PictureBox::Line(int x1, int y1, int x2, int y2, VbColor color)
{
    if (m_drawing.isNull())
        return;
    QPainter painter(&m_drawing);
    painter.setPen(QPen(ToQColor(color), 1));
    painter.drawLine(x1, y1, x2, y2);
    update(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1));
}

void PictureBox::Cls()
{
    m_drawing.fill(m_background);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_drawing, event->rect());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_drawing.size() == size())
        return;
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(m_background);
    if (!m_drawing.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_drawing);
    }
    m_drawing = grown;
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

} // namespace toolkit
