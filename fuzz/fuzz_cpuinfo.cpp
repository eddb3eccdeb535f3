// SPDX-License-Identifier: GPL-3.0-or-later
// /proc/cpuinfo and the cpufreq texts: vendor, model and nominal speed.

#include "FuzzCheck.h"

#include "platform/linux/ProcessorInfo.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace platform::linux_backend;

// Splits one input into two frequency texts of at most 64 bytes each and a cpuinfo text, parses
// the last and passes its current speed to the nominal speed calculation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string baseFrequency = input.ConsumeRandomLengthString(64);
    const std::string maxFrequency = input.ConsumeRandomLengthString(64);
    const ProcessorInfo info = ParseProcessorInfo(input.ConsumeRemainingBytesAsString());
    // An absent vendor or model must be nullopt, never an empty string.
    FUZZ_CHECK(!info.vendor || !info.vendor->empty());
    FUZZ_CHECK(!info.model || !info.model->empty());
    (void)NominalSpeedMhz(baseFrequency, maxFrequency, info.currentMhz);
    (void)NominalSpeedMhz(std::nullopt, std::nullopt, info.currentMhz);
    return 0;
}
