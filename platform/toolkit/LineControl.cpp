// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/LineControl.h"

#include <QPainter>

namespace toolkit {

// Keeps both ends in the container's coordinates and draws between them in a widget spanning just
// their rectangle.
LineControl::LineControl(QWidget* parent, QPoint from, QPoint to)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // QRect includes both corners, so (0,5) to (9,5) gives a 10 by 1 widget.
    setGeometry(QRect(from, to).normalized());
}

void LineControl::setColor(VbColor color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(colors);
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(m_from - pos(), m_to - pos());
}

} // namespace toolkit
