// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/RepaintBatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace toolkit {

// Qt repaints a window when its update request arrives: it paints every
// region marked since the last one and flushes the result to the screen.
// Holding the request back lets the regions of several changes collect; one
// request posted at the end paints them all.

RepaintBatch::RepaintBatch(QWidget& window)
    : m_window(&window)
{
    window.installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        m_beforeWaiting = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &RepaintBatch::release);
}

RepaintBatch::~RepaintBatch() { release(); }

bool RepaintBatch::eventFilter(QObject* watched, QEvent* event)
{
    if (m_holding && watched == m_window && event->type() == QEvent::UpdateRequest) {
        m_repaintHeld = true;
        return true;
    }
    return false;
}

void RepaintBatch::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    disconnect(m_beforeWaiting);
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    if (m_repaintHeld)
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

} // namespace toolkit
