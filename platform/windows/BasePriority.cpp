// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/BasePriority.h"

namespace platform::windows_backend {

namespace {

// The two classes between the four the program sets.
constexpr DWORD AboveNormalPriorityClass = 0x8000;
constexpr DWORD BelowNormalPriorityClass = 0x4000;

} // namespace

std::optional<LONG> BasePriorityOfClass(DWORD priorityClass)
{
    switch (priorityClass) {
    case REALTIME_PRIORITY_CLASS:
        return 24;
    case HIGH_PRIORITY_CLASS:
        return 13;
    case AboveNormalPriorityClass:
        return 10;
    case NORMAL_PRIORITY_CLASS:
        return 8;
    case BelowNormalPriorityClass:
        return 6;
    case IDLE_PRIORITY_CLASS:
        return 4;
    default:
        // ConvertedEntry then falls back to the snapshot's own figure through value_or.
        return std::nullopt;
    }
}

} // namespace platform::windows_backend
