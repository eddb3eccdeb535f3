// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the figures of /proc/meminfo that the memory status is made of.

#include "platform/Records.h"

#include <optional>
#include <string_view>

namespace platform::linux_backend {

// Byte counts of /proc/meminfo ("MemTotal:  16318412 kB"); a field the text
// does not carry stays empty, and one too large for 64 bits is the largest
// 64-bit count.
struct MeminfoFields {
    std::optional<ULONGLONG> memTotal;
    std::optional<ULONGLONG> memFree;
    std::optional<ULONGLONG> memAvailable;
    std::optional<ULONGLONG> swapTotal;
    std::optional<ULONGLONG> committedAS;
};

MeminfoFields ParseMeminfo(std::string_view text);

} // namespace platform::linux_backend
