// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Takes a process snapshot on a worker thread and reads the task list's rows
// from it there, then hands both to the thread that asked for them, in an
// event of that thread's loop, so that the reading of every process never
// holds up the user-interface thread.

#include "platform/SystemServices.h"
#include "tasks/TaskRows.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tasks {

class BackgroundSnapshot final : public QObject {
public:
    using Read = std::function<TaskRows(platform::HANDLE snapshot)>;
    using Taken = std::function<void(platform::HANDLE snapshot, TaskRows rows)>;

    explicit BackgroundSnapshot(platform::SystemServices& services);
    // Waits for a snapshot being taken, and closes one that was taken but
    // not handed over.
    ~BackgroundSnapshot() override;

    BackgroundSnapshot(const BackgroundSnapshot&) = delete;
    BackgroundSnapshot& operator=(const BackgroundSnapshot&) = delete;

    // Starts a snapshot (TH32CS_SNAPPROCESS) and read of it, on the worker
    // thread, and later calls taken with its handle, which taken then owns,
    // and the rows read; while one is being taken, a second request is
    // served by it and its own taken is never called. False when no thread
    // could be started: nothing happens then.
    bool Take(Read read, Taken taken);
    // Whether a snapshot is being taken or waits to be handed over.
    bool Busy() const { return m_worker.joinable(); }

private:
    void handOver();

    platform::SystemServices& m_services;
    std::thread m_worker;
    Taken m_taken;
    std::mutex m_mutex; // guards m_snapshot
    struct Finished {
        platform::HANDLE snapshot;
        TaskRows rows;
    };
    std::optional<Finished> m_snapshot;
};

} // namespace tasks
