// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the Linux backend's registry view as the computer tab does.

#include "platform/linux/LinuxSystemInfo.h"

#include <array>
#include <optional>
#include <string>

inline const char* const ProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
inline const char* const CurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The bytes of a value, the NUL of a text included; nothing when the key or
// the value is missing.
inline std::optional<std::string> registryText(platform::linux_backend::LinuxSystemInfo& system, const char* key,
                                               const char* name)
{
    using namespace platform;
    HKEY handle = 0;
    if (system.RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, handle) != ERROR_SUCCESS)
        return std::nullopt;
    std::array<BYTE, 1024> data{};
    DWORD type = 0;
    DWORD size = data.size();
    const LONG result = system.RegQueryValueExA(handle, name, nullptr, type, data.data(), size);
    system.RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data.data()), size);
}
