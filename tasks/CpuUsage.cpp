#include "tasks/CpuUsage.h"

namespace tasks {

void CpuUsage::beginRebuild(platform::ULONGLONG now)
{
    const auto farEnough = [now](const Rebuild& rebuild) { return now >= rebuild.time + MinimumInterval; };
    // Only the latest rebuild far enough back is compared with.
    while (m_rebuilds.size() > 1 && farEnough(m_rebuilds[1]))
        m_rebuilds.pop_front();
    m_comparable = !m_rebuilds.empty() && farEnough(m_rebuilds.front()) && now > m_rebuilds.front().time;
    m_rebuilds.push_back(Rebuild{now, {}});
}

std::optional<double> CpuUsage::share(platform::DWORD processId, platform::ULONGLONG creation,
                                      platform::ULONGLONG cpuTime)
{
    if (m_rebuilds.empty())
        return std::nullopt;
    const Key key{processId, creation};
    Rebuild& current = m_rebuilds.back();
    current.cpuTimes[key] = cpuTime;
    if (!m_comparable)
        return std::nullopt;
    const Rebuild& compared = m_rebuilds.front();
    const auto before = compared.cpuTimes.find(key);
    if (before == compared.cpuTimes.end())
        return std::nullopt;
    // The counts never go back for one process; if a system's do, the
    // share is 0 rather than negative.
    const platform::ULONGLONG used = cpuTime > before->second ? cpuTime - before->second : 0;
    const double elapsed = double(current.time - compared.time) * 10'000.0; // 100-ns units
    return 100.0 * double(used) / elapsed;
}

void CpuUsage::clear()
{
    m_rebuilds.clear();
    m_comparable = false;
}

} // namespace tasks
