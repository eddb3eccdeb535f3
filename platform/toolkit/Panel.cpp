// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/Panel.h"

#include "platform/toolkit/Accessibility.h"
#include "platform/toolkit/KeyboardFocus.h"
#include "platform/toolkit/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

Panel::Panel(QWidget* parent)
    : QFrame(parent)
    , m_client(new QWidget(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    m_client->setObjectName(QStringLiteral("client"));
    setBackColor(m_backColor);
    // A screen reader takes it for a group of controls, not for a window.
    SetAccessibleRole(*this, QAccessible::Grouping);
}

void Panel::setBackColor(VbColor color)
{
    m_backColor = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(color));
    setPalette(colors);
    setAutoFillBackground(true);
}

void Panel::setClickableByKeyboard(bool clickable)
{
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    SetAccessibleRole(*this, clickable ? QAccessible::Button : QAccessible::Grouping);
}

double Panel::widthTwips() const { return PixelsToTwips(width()); }
double Panel::heightTwips() const { return PixelsToTwips(height()); }

void Panel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_client->setGeometry(contentsRect());
}

// Presses on the client area reach here too: the client widget ignores them.
void Panel::mousePressEvent(QMouseEvent* event)
{
    // Counted from the client's corner: with the 2-pixel border a press at (10, 10) reports (8,
    // 8), and one on the left or top border gives a negative coordinate.
    const QPoint at = event->position().toPoint() - m_client->pos();
    emit mouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release arrives here even when the pointer has left the panel; letting go outside ends
    // the press without a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Panel::keyPressEvent(QKeyEvent* event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Space;
    // Enter on the number pad carries KeypadModifier, so that modifier alone is let through; other
    // combinations go on to the base class.
    if (focusPolicy() == Qt::NoFocus || !activates || (event->modifiers() & ~Qt::KeypadModifier)) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

// The ring lies on the border, which the panel's controls never cover.
void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    DrawFocusRing(painter, *this, rect());
}

} // namespace toolkit
