// SPDX-License-Identifier: GPL-3.0-or-later
// The machine id file's text and the installation id made of it.

#include "FuzzCheck.h"

#include "platform/linux/InstallationId.h"

using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<QString> id = InstallationIdOfText(AsText(data, size), QByteArrayLiteral("a fuzzing key"));
    // "ddddd-ddddd-ddddd-ddddd"
    FUZZ_CHECK(!id || id->size() == 23);
    return 0;
}
