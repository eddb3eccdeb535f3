// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WindowOrder.h"

#include <QWidget>

namespace platform::linux_backend {

BOOL SetWindowOrder(HWND window, HWND insertAfter, UINT flags)
{
    QWidget* widget = QWidget::find(WId(window));
    if (!widget || !widget->isWindow())
        return 0;
    if (insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST)
        return 0;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
        return 0; // moving and sizing through this call are not needed here
    const bool onTop = insertAfter == HWND_TOPMOST;
    if (widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return 1;
    // Changing a window flag re-creates the native window and hides it; put
    // it back where it was.
    const QRect place = widget->geometry();
    const bool wasVisible = widget->isVisible();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    widget->setGeometry(place);
    if (wasVisible)
        widget->show();
    return 1;
}

} // namespace platform::linux_backend
