// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version numbers of a kernel release text as uname reports it.

#include "platform/Records.h"

#include <string_view>

namespace platform::linux_backend {

struct KernelVersion {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD patch = 0;
};

// The dotted numbers at the start of the release: "6.1.0-25-amd64" gives
// 6, 1, 0 and "5.15-rc3" gives 5, 15, 0. Parts that are missing, or too large
// for 32 bits, are 0.
KernelVersion ParseKernelRelease(std::string_view release);

} // namespace platform::linux_backend
