// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/DoEvents.h"

#include <QCoreApplication>

namespace toolkit {

// Delivers posted events first, then handles what else is pending without waiting for more.
void DoEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace toolkit
