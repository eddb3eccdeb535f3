/*
 * Delivers posted events first, then handles what is pending without waiting.
 */
#include "platform/toolkit/DoEvents.h"

#include <QCoreApplication>

namespace toolkit {

void DoEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace toolkit
