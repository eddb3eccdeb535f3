// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/BackgroundSnapshot.h"

#include <system_error>

namespace tasks {

// Runs one snapshot at a time. The worker stores its result under the mutex and queues handOver,
// which joins it and calls the handler. A joinable m_worker is the busy mark, so Take must be
// called on this object's own thread.
BackgroundSnapshot::BackgroundSnapshot(platform::SystemServices& services)
    : m_services(services)
{
}

BackgroundSnapshot::~BackgroundSnapshot()
{
    // Joined before m_snapshot is read, because the worker uses members until it ends.
    if (m_worker.joinable())
        m_worker.join();
    // The hand-over event dies with this object.
    if (m_snapshot)
        m_services.CloseHandle(m_snapshot->snapshot);
}

bool BackgroundSnapshot::Take(Read read, Taken taken)
{
    if (Busy())
        return true;
    try {
        m_worker = std::thread([this, read = std::move(read)] {
            const platform::HANDLE snapshot = m_services.CreateToolhelp32Snapshot(platform::TH32CS_SNAPPROCESS, 0);
            TaskRows rows = read(snapshot);
            {
                const std::lock_guard lock(m_mutex);
                m_snapshot.emplace(Finished{snapshot, std::move(rows)});
            }
            QMetaObject::invokeMethod(this, &BackgroundSnapshot::handOver, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        return false;
    }
    // Still in time: handOver is queued to this thread's event loop, so it cannot run before Take
    // returns.
    m_taken = std::move(taken);
    return true;
}

void BackgroundSnapshot::handOver()
{
    m_worker.join();
    std::optional<Finished> snapshot;
    {
        const std::lock_guard lock(m_mutex);
        snapshot.swap(m_snapshot);
    }
    // Moved out first: the handler may ask for the next snapshot.
    const Taken taken = std::move(m_taken);
    m_taken = nullptr;
    if (snapshot)
        taken(snapshot->snapshot, std::move(snapshot->rows));
}

} // namespace tasks
