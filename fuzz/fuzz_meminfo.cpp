// SPDX-License-Identifier: GPL-3.0-or-later
// /proc/meminfo and the memory status made of it.

#include "FuzzCheck.h"

#include "platform/linux/LinuxMemory.h"
#include "platform/linux/MeminfoParser.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace platform;
using namespace platform::linux_backend;

// Builds a memory status from arbitrary meminfo text and two unrelated sizes, then checks that no
// available figure exceeds its total.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Integers are taken from the end of the input, so the meminfo text is its front part.
    const ULONGLONG vmSize = input.ConsumeIntegral<ULONGLONG>();
    const ULONGLONG addressSpace = input.ConsumeIntegral<ULONGLONG>();
    const MeminfoFields fields = ParseMeminfo(input.ConsumeRemainingBytesAsString());

    const MEMORYSTATUS status = ComposeMemoryStatus(fields, vmSize, addressSpace);
    FUZZ_CHECK(status.dwMemoryLoad <= 100);
    FUZZ_CHECK(status.dwAvailPhys <= status.dwTotalPhys);
    // A total that wrapped round on huge counters would show here.
    FUZZ_CHECK(status.dwTotalPageFile >= status.dwTotalPhys);
    FUZZ_CHECK(status.dwAvailPageFile <= status.dwTotalPageFile);
    FUZZ_CHECK(status.dwAvailVirtual <= status.dwTotalVirtual);
    return 0;
}
