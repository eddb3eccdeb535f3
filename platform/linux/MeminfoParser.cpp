// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/MeminfoParser.h"

#include "platform/linux/CheckedNumbers.h"
#include "platform/linux/ProcText.h"

namespace platform::linux_backend {

MeminfoFields ParseMeminfo(std::string_view text)
{
    MeminfoFields fields;
    const struct {
        std::string_view key;
        std::optional<ULONGLONG> MeminfoFields::*field;
    } wanted[] = {
        {"MemTotal", &MeminfoFields::memTotal},
        {"MemFree", &MeminfoFields::memFree},
        {"MemAvailable", &MeminfoFields::memAvailable},
        {"SwapTotal", &MeminfoFields::swapTotal},
        {"Committed_AS", &MeminfoFields::committedAS},
    };
    ForEachLine(text, [&](std::string_view line) {
        for (const auto& [key, field] : wanted) {
            if (const auto kilobytes = KeyedNumber(line, key)) {
                // The kernel's kB is 1024 bytes: 16318412 becomes 16710053888.
                fields.*field = SaturatingMultiply(*kilobytes, 1024);
                return;
            }
        }
    });
    return fields;
}

} // namespace platform::linux_backend
