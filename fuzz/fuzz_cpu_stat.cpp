// SPDX-License-Identifier: GPL-3.0-or-later
// The aggregate line of /proc/stat and the CPU times made of it.

#include "FuzzCheck.h"

#include "platform/linux/CpuStatParser.h"

using namespace platform;
using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<CpuStatTimes> times = ParseCpuStat(AsText(data, size));
    if (!times)
        return 0;
    for (const ULONGLONG ticksPerSecond : {1ULL, 100ULL, 1000ULL, 3ULL}) {
        const SystemTimes converted = ToSystemTimes(*times, ticksPerSecond);
        // Kernel time includes idle time, whatever the counters say.
        FUZZ_CHECK(converted.kernel.ticks >= converted.idle.ticks);
    }
    return 0;
}
