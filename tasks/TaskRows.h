// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task list's rows as one snapshot lists its processes, with the shown
// optional columns' figures, and the two counters under the list: what a
// rebuild reads, on the worker thread or on the window's, before the list
// shows it.

#include "platform/toolkit/ListRow.h"

#include <cstdint>
#include <vector>

namespace tasks {

struct TaskRows {
    // A row per process, in the snapshot's order, then the trailing empty row.
    std::vector<toolkit::ListRow> rows;
    // Both are 32-bit: busy machines run more than 32767 threads.
    std::int32_t processCount = 0;
    std::int32_t threadTotal = 0;
};

} // namespace tasks
