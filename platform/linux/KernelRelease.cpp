// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/KernelRelease.h"

#include <array>
#include <charconv>

namespace platform::linux_backend {

// Reads up to three numbers from left to right, stepping over one dot between them, and stops at
// the first text that breaks this pattern.
KernelVersion ParseKernelRelease(std::string_view release)
{
    std::array<DWORD, 3> parts{};
    const char* next = release.data();
    const char* const end = release.data() + release.size();
    for (DWORD& part : parts) {
        const auto [stop, error] = std::from_chars(next, end, part);
        if (error != std::errc()) {
            part = 0;
            break;
        }
        // The end is tested first, because a string_view need not have a readable character there.
        if (stop == end || *stop != '.')
            break;
        next = stop + 1;
    }
    return KernelVersion{parts[0], parts[1], parts[2]};
}

} // namespace platform::linux_backend
