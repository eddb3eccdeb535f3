// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ProcessStatmParser.h"

#include "platform/linux/CheckedNumbers.h"
#include "platform/linux/ProcText.h"

namespace platform::linux_backend {

std::optional<ULONGLONG> ParseStatmSize(std::string_view statm, ULONGLONG pageSize)
{
    // Only the leading field is taken, so the rest of the line is ignored; 2 pages of 4096 bytes
    // give 8192.
    if (const auto pages = TakeNumber(statm))
        return SaturatingMultiply(*pages, pageSize);
    return std::nullopt;
}

} // namespace platform::linux_backend
