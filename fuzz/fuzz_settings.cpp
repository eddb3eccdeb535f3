// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file's text and the installation id's key read from it.

#include "FuzzCheck.h"

#include "platform/linux/InstallationId.h"

using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const KeySetting setting = KeySettingOfText(AsText(data, size));
    // Only a text is a key, and never an empty one; nothing else carries one.
    FUZZ_CHECK((setting.kind == KeySetting::Kind::Text) != setting.text.isEmpty());
    FUZZ_CHECK(!setting.text.contains('"') && !setting.text.contains('\\'));
    return 0;
}
