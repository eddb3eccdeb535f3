// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What /proc/cpuinfo and cpufreq say about the first processor.

#include "platform/Records.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::linux_backend {

struct ProcessorInfo {
    std::optional<std::string> vendor; // "GenuineIntel"; on Arm the implementer's name
    std::optional<std::string> model;  // "Intel(R) Core(TM) i7-8565U CPU @ 1.80GHz"
    std::optional<double> currentMhz;  // cpuinfo's "cpu MHz": the speed at the moment
};

// The first processor's entry of /proc/cpuinfo (the lines before the first
// blank line). Fields that are missing or empty stay empty.
ProcessorInfo ParseProcessorInfo(std::string_view cpuinfo);

// The name of an Arm "CPU implementer" code, such as 0x41; nothing for a code
// this table does not know.
std::optional<std::string> ArmImplementerName(unsigned code);

// The nominal speed in MHz, from the first source that knows it: cpufreq's
// base_frequency, then cpuinfo_max_freq (both kHz texts, as read from sysfs),
// then cpuinfo's current speed. Rounded to whole MHz, halves to even.
std::optional<DWORD> NominalSpeedMhz(std::optional<std::string_view> baseFrequencyKhz,
                                     std::optional<std::string_view> maxFrequencyKhz,
                                     std::optional<double> currentMhz);

} // namespace platform::linux_backend
