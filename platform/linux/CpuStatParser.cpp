// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/CpuStatParser.h"

#include "platform/linux/CheckedNumbers.h"
#include "platform/linux/ProcText.h"

#include <initializer_list>

namespace platform::linux_backend {

// Takes the tick counters from the aggregate line by their position, then adds them up into idle,
// kernel and user totals and scales each total to 100-ns units. The scaling divides by
// ticksPerSecond, so the caller must pass a value above 0.
std::optional<CpuStatTimes> ParseCpuStat(std::string_view stat)
{
    std::optional<CpuStatTimes> found;
    ForEachLine(stat, [&](std::string_view line) {
        // The space after cpu keeps out the lines of single processors, such as cpu0; once a line
        // is found, later ones are skipped.
        if (found || !line.starts_with("cpu "))
            return;
        line.remove_prefix(4);
        CpuStatTimes times;
        for (ULONGLONG* field : {&times.user, &times.nice, &times.system, &times.idle, &times.iowait, &times.irq,
                                 &times.softirq, &times.steal, &times.guest, &times.guestNice}) {
            const auto value = TakeNumber(line);
            // A line with fewer numbers ends the loop early: the remaining fields keep their 0 and
            // the line still counts as found.
            if (!value)
                break;
            *field = *value;
        }
        found = times;
    });
    return found;
}

SystemTimes ToSystemTimes(const CpuStatTimes& times, ULONGLONG ticksPerSecond)
{
    constexpr ULONGLONG HundredNanosecondsPerSecond = 10'000'000;
    const auto toFileTime = [ticksPerSecond](ULONGLONG ticks) {
        // Whole seconds and the rest apart, so that large counters convert
        // exactly as long as the result fits.
        const ULONGLONG seconds = ticks / ticksPerSecond;
        const ULONGLONG rest = ticks % ticksPerSecond;
        // At 100 ticks a second, 250 ticks are 2 seconds and 50 ticks: 20,000,000 + 500,000,000 /
        // 100 = 25,000,000.
        return FILETIME{SaturatingAdd(SaturatingMultiply(seconds, HundredNanosecondsPerSecond),
                                      SaturatingMultiply(rest, HundredNanosecondsPerSecond) / ticksPerSecond)};
    };
    const auto sum = [](std::initializer_list<ULONGLONG> counters) {
        ULONGLONG total = 0;
        for (const ULONGLONG counter : counters)
            total = SaturatingAdd(total, counter);
        return total;
    };
    const ULONGLONG idle = sum({times.idle, times.iowait});
    const ULONGLONG kernel = sum({times.system, times.irq, times.softirq, times.steal, idle});
    const ULONGLONG user = sum({times.user, times.nice});
    return {toFileTime(idle), toFileTime(kernel), toFileTime(user)};
}

} // namespace platform::linux_backend
