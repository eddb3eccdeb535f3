// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CPU share of each process between two rebuilds of the task list: the
// CPU time it used (kernel and user, all its threads) over the time that
// passed, in per cent of one processor. A process that keeps several
// processors busy shows more than 100 %, as htop and the per-processor view
// of the Windows task manager show it; the share then reads the same on a
// machine with 2 or 64 processors.
//
// A process is known by its id and its creation time, so that one that takes
// the id of an ended one starts afresh. A process not seen at the rebuild
// compared with has no share yet.

#include "platform/Records.h"

#include <deque>
#include <vector>
#include <optional>
#include <utility>

namespace tasks {

class CpuUsage {
public:
    // Starts a rebuild at now (milliseconds, GetTickCount64). It is compared
    // with the latest rebuild at least MinimumInterval before it: rebuilds
    // that follow each other closely (a command's own after a timer's) would
    // otherwise divide the system's coarse time counts by a few milliseconds.
    void beginRebuild(platform::ULONGLONG now);
    // The process's share since the rebuild compared with, and notes its
    // time for the next; none for a process that rebuild did not see.
    std::optional<double> share(platform::DWORD processId, platform::ULONGLONG creation,
                                platform::ULONGLONG cpuTime);
    // Forgets every process, as while the column is hidden.
    void clear();

    static constexpr platform::ULONGLONG MinimumInterval = 1000;

private:
    struct Sample {
        platform::DWORD processId = 0;
        platform::ULONGLONG creation = 0;
        platform::ULONGLONG cpuTime = 0; // 100-nanosecond units
        bool operator<(const Sample& other) const
        {
            return processId != other.processId ? processId < other.processId : creation < other.creation;
        }
    };
    // One array per rebuild, sorted once it is compared with: thousands of
    // processes cost one allocation, not one each.
    struct Rebuild {
        platform::ULONGLONG time = 0;
        std::vector<Sample> samples;
        bool sorted = false;
    };

    // The rebuild under way last; before it the rebuilds of the last
    // MinimumInterval and, first, the latest one before those.
    std::deque<Rebuild> m_rebuilds;
    // Whether the first of m_rebuilds is the one compared with.
    bool m_comparable = false;
};

} // namespace tasks
