// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/CpuUsage.h"

#include <algorithm>

namespace tasks {

// Turns accumulated CPU times into percentages by comparing two rebuilds of the list. Call
// beginRebuild first, which picks the older rebuild and opens an empty one; then call share once
// per process, which records a sample and looks up its predecessor. Samples are recorded even when
// nothing is comparable yet, so that a later rebuild can use them.
void CpuUsage::beginRebuild(platform::ULONGLONG now)
{
    // With rebuilds at 0, 600 and 1200 ms and now at 1700, the one at 0 is dropped and 600 becomes
    // the front.
    const auto farEnough = [now](const Rebuild& rebuild) { return now >= rebuild.time + MinimumInterval; };
    // Only the latest rebuild far enough back is compared with.
    while (m_rebuilds.size() > 1 && farEnough(m_rebuilds[1]))
        m_rebuilds.pop_front();
    m_comparable = !m_rebuilds.empty() && farEnough(m_rebuilds.front()) && now > m_rebuilds.front().time;
    if (m_comparable && !m_rebuilds.front().sorted) {
        std::sort(m_rebuilds.front().samples.begin(), m_rebuilds.front().samples.end());
        m_rebuilds.front().sorted = true;
    }
    const std::size_t processes = m_rebuilds.empty() ? 0 : m_rebuilds.back().samples.size();
    m_rebuilds.push_back(Rebuild{now, {}, false});
    m_rebuilds.back().samples.reserve(processes);
}

std::optional<double> CpuUsage::share(platform::DWORD processId, platform::ULONGLONG creation,
                                      platform::ULONGLONG cpuTime)
{
    if (m_rebuilds.empty())
        return std::nullopt;
    Rebuild& current = m_rebuilds.back();
    const Sample sample{processId, creation, cpuTime};
    current.samples.push_back(sample);
    if (!m_comparable)
        return std::nullopt;
    const Rebuild& compared = m_rebuilds.front();
    // The ordering ignores cpuTime, so the new sample finds the old one of the same process.
    const auto before = std::lower_bound(compared.samples.begin(), compared.samples.end(), sample);
    if (before == compared.samples.end() || before->processId != processId || before->creation != creation)
        return std::nullopt;
    // The counts never go back for one process; if a system's do, the
    // share is 0 rather than negative.
    const platform::ULONGLONG used = cpuTime > before->cpuTime ? cpuTime - before->cpuTime : 0;
    const double elapsed = double(current.time - compared.time) * 10'000.0; // 100-ns units
    // For example, 5,000,000 units used in 1000 ms, or 10,000,000 units, give 50.
    return 100.0 * double(used) / elapsed;
}

void CpuUsage::clear()
{
    m_rebuilds.clear();
    m_comparable = false;
}

} // namespace tasks
