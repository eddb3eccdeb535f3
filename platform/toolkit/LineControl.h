// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A straight horizontal or vertical line between two points of its
// container, one pixel wide, in the container's text colour unless given
// a colour of its own.

#include "platform/toolkit/VbColor.h"

#include <QWidget>

namespace toolkit {

class LineControl : public QWidget {
    Q_OBJECT
public:
    LineControl(QWidget* parent, QPoint from, QPoint to);

    void setColor(VbColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from;
    QPoint m_to;
};

} // namespace toolkit
