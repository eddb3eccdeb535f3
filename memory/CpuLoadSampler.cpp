// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/CpuLoadSampler.h"

#include "platform/toolkit/Rounding.h"

#include <algorithm>

namespace {

// Turns successive CPU time readings into a load percentage; a counter that went backwards counts
// as zero, since the unsigned difference would wrap.
double Elapsed(platform::ULONGLONG earlier, platform::ULONGLONG later)
{
    return later > earlier ? double(later - earlier) : 0.0;
}

} // namespace

std::optional<std::int16_t> CpuLoadBetween(const CpuTimesSample& earlier, const CpuTimesSample& later)
{
    const double idle = Elapsed(earlier.idle, later.idle);
    const double total = Elapsed(earlier.kernel, later.kernel) + Elapsed(earlier.user, later.user);
    if (total <= 0.0)
        return std::nullopt;
    // Idle 60, kernel 80 and user 20 give 40 busy of 100. Idle can exceed the total when kernel
    // went backwards.
    const double busy = std::max(total - idle, 0.0);
    return std::clamp<std::int16_t>(toolkit::RoundToInt16(busy / total * 100.0), 0, 100);
}

std::int16_t CpuLoadSampler::Take(const CpuTimesSample& now)
{
    if (m_previous) {
        if (const auto load = CpuLoadBetween(*m_previous, now))
            m_load = *load;
    }
    // Stored even without a new load, so the next reading starts from the lowered counters.
    m_previous = now;
    return m_load;
}
