// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/Notice.h"

#include "platform/toolkit/Accessibility.h"

namespace toolkit {

Notice::Notice(Label& under)
    : Label(&under)
    , m_under(under)
{
    // Set before the widget is named or shown: Qt keeps the first interface.
    SetAccessibleRole(*this, QAccessible::Notification);
    // A long notice is drawn smaller rather than cut.
    setShrinkToFit(true);
    hide();

    m_ending.setSingleShot(true);
    m_ending.setInterval(ShownForMs);
    connect(&m_ending, &QTimer::timeout, this, &QWidget::hide);
}

void Notice::coverLabel()
{
    setGeometry(m_under.rect());
    setFont(m_under.font());
    setColors(m_under.foreColor(), m_under.backColor(), m_under.isOpaque());
    setAlignment(m_under.alignment());
    setFrameStyle(m_under.frameStyle());
    setLineWidth(m_under.lineWidth());
}

void Notice::showNotice(const QString& text)
{
    coverLabel();
    setText(text);
    // A screen reader announces a notification when it comes on screen, so
    // a notice that replaces another comes on screen anew.
    hide();
    raise();
    show();
    m_ending.start();
}

} // namespace toolkit
