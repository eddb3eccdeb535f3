// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel release text as uname gives it.

#include "FuzzCheck.h"

#include "platform/linux/KernelRelease.h"

using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view release = AsText(data, size);
    const KernelVersion version = ParseKernelRelease(release);
    // Numbers come only from digits at the start.
    FUZZ_CHECK(version.major == 0 || (!release.empty() && release.front() >= '0' && release.front() <= '9'));
    return 0;
}
