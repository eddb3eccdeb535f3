// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FreedMemory.h"

#include <QCoreApplication>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::linux_backend {

namespace {

std::atomic<bool> returnWaits = false;

void ReturnFreedMemory()
{
    returnWaits = false;
#if defined(__GLIBC__)
    // Every arena's whole free pages, not only the top of the main one.
    ::malloc_trim(0);
#endif
}

} // namespace

void ShareOneHeapArena()
{
#if defined(__GLIBC__)
    ::mallopt(M_ARENA_MAX, 1);
#endif
}

void ReturnFreedMemoryLater()
{
    if (returnWaits.exchange(true))
        return;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !QMetaObject::invokeMethod(application, &ReturnFreedMemory, Qt::QueuedConnection))
        ReturnFreedMemory();
}

} // namespace platform::linux_backend
