// SPDX-License-Identifier: GPL-3.0-or-later
// os-release: the pretty name, cut to the version record's field.

#include "FuzzCheck.h"

#include "platform/linux/OsRelease.h"
#include "platform/linux/ProcText.h"

using namespace platform::linux_backend;

// Parses the pretty name and cuts it to several field sizes; each cut must fit and be a prefix of
// the name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::string> name = ParsePrettyName(AsText(data, size));
    if (!name)
        return 0;
    for (const std::size_t field : {std::size_t(127), std::size_t(5), std::size_t(1)}) {
        const std::string_view cut = CutUtf8(*name, field);
        FUZZ_CHECK(cut.size() <= field);
        FUZZ_CHECK(std::string_view(*name).substr(0, cut.size()) == cut);
        // With a field of 1, a name opening with a two-byte character must still give one byte.
        FUZZ_CHECK(!cut.empty() || name->empty());
    }
    return 0;
}
