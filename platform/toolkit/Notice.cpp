#include "platform/toolkit/Notice.h"

#include "platform/toolkit/Accessibility.h"

namespace toolkit {

Notice::Notice(Label& under)
    : Label(&under)
{
    // Set before the widget is named or shown: Qt keeps the first interface.
    SetAccessibleRole(*this, QAccessible::Notification);
    setGeometry(under.rect());
    setFont(under.font());
    setForeColor(under.foreColor());
    setBackColor(under.backColor());
    setOpaque(under.isOpaque());
    setAlignment(under.alignment());
    setFrameStyle(under.frameStyle());
    setLineWidth(under.lineWidth());
    // A long notice is drawn smaller rather than cut.
    setShrinkToFit(true);
    hide();

    m_ending.setSingleShot(true);
    m_ending.setInterval(ShownForMs);
    connect(&m_ending, &QTimer::timeout, this, &QWidget::hide);
}

void Notice::show(const QString& text)
{
    setText(text);
    // A screen reader announces a notification when it comes on screen, so
    // a notice that replaces another comes on screen anew.
    hide();
    raise();
    QWidget::show();
    m_ending.start();
}

} // namespace toolkit
