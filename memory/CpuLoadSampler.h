// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CPU load between two readings of the system's CPU times.

#include "platform/Records.h"

#include <cstdint>
#include <optional>

// One reading of GetSystemTimes, in 100-ns units; kernel time includes idle.
struct CpuTimesSample {
    platform::ULONGLONG idle = 0;
    platform::ULONGLONG kernel = 0;
    platform::ULONGLONG user = 0;
};

// The share of CPU time that was busy between two readings, in whole per
// cent (halves to even) within 0..100; empty when no CPU time passed between
// them. Counters that went backwards (the aggregate shrinks when a processor
// goes offline) count as no time.
std::optional<std::int16_t> CpuLoadBetween(const CpuTimesSample& earlier, const CpuTimesSample& later);

// Keeps the previous reading and the last load: the first reading gives 0,
// and a reading with no CPU time since the previous one keeps the last load.
class CpuLoadSampler {
public:
    std::int16_t Take(const CpuTimesSample& now);

private:
    std::optional<CpuTimesSample> m_previous;
    std::int16_t m_load = 0;
};
