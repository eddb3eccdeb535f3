/*
 * Scans the text line by line and turns the kilobytes of VmSize into bytes.
 */
#include "platform/linux/ProcessStatusParser.h"

#include "platform/linux/ProcText.h"

namespace platform::linux_backend {

std::optional<ULONGLONG> ParseVmSize(std::string_view status)
{
    std::optional<ULONGLONG> bytes;
    ForEachLine(status, [&](std::string_view line) {
        // ForEachLine cannot stop early, so later lines are passed over once a number is found.
        if (!bytes) {
            if (const auto kilobytes = KeyedNumber(line, "VmSize"))
                bytes = *kilobytes * 1024;
        }
    });
    return bytes;
}

} // namespace platform::linux_backend
