// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the aggregate "cpu" line of /proc/stat and turns it into the three
// counters of GetSystemTimes.

#include "platform/Records.h"

#include <optional>
#include <string_view>

namespace platform::linux_backend {

// The aggregate line's counters, in clock ticks (USER_HZ). Fields that an
// older kernel does not write are 0.
struct CpuStatTimes {
    ULONGLONG user = 0;
    ULONGLONG nice = 0;
    ULONGLONG system = 0;
    ULONGLONG idle = 0;
    ULONGLONG iowait = 0;
    ULONGLONG irq = 0;
    ULONGLONG softirq = 0;
    ULONGLONG steal = 0;
    ULONGLONG guest = 0;
    ULONGLONG guestNice = 0;
};

// The counters of the line that starts with "cpu " (the sum over all
// processors); empty when the text has no such line.
std::optional<CpuStatTimes> ParseCpuStat(std::string_view stat);

struct SystemTimes {
    FILETIME idle;
    FILETIME kernel;
    FILETIME user;
};

// The counters as GetSystemTimes reports them, in 100-ns units: idle is idle
// plus iowait; kernel is system, irq, softirq and steal plus idle (kernel
// time includes idle time); user is user plus nice. Guest time is already
// counted in user and nice, so it is not added again. Sums and products that
// do not fit in 64 bits give the largest 64-bit value.
SystemTimes ToSystemTimes(const CpuStatTimes& times, ULONGLONG ticksPerSecond);

} // namespace platform::linux_backend
