// SPDX-License-Identifier: GPL-3.0-or-later
// /proc/<pid>/statm: the mapped size.

#include "FuzzCheck.h"

#include "platform/linux/ProcessStatmParser.h"

using namespace platform;
using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view statm = AsText(data, size);
    const std::optional<ULONGLONG> small = ParseStatmSize(statm, 4096);
    const std::optional<ULONGLONG> large = ParseStatmSize(statm, 65536);
    // Whether the text parses may not depend on the page size, even when only the larger product
    // overflows. This also makes *large valid below whenever small is set.
    FUZZ_CHECK(small.has_value() == large.has_value());
    // Larger pages never make a smaller size.
    FUZZ_CHECK(!small || *large >= *small);
    return 0;
}
