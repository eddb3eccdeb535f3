// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only registry held in memory: keys addressed by backslash-separated
// paths under HKEY_LOCAL_MACHINE, each with named values. Key paths and value
// names match without regard to case; an empty path is the root key itself.
// Handles behave as the classic calls expect: data longer than the caller's
// buffer is refused with its size, and closing key 0 is harmless.

#include "platform/Records.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::linux_backend {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    // REG_SZ: the text's bytes and its ending NUL.
    static RegistryValue text(std::string_view text);
    // REG_DWORD: four bytes, least significant first.
    static RegistryValue number(DWORD number);
};

class RegistryView {
public:
    // Creates the key and every key above it.
    void addKey(std::string_view path);
    // Sets a value, creating its key as addKey does.
    void setValue(std::string_view keyPath, std::string_view name, RegistryValue value);

    // root is HKEY_LOCAL_MACHINE or a key opened here; subKey is relative to it.
    // Access asking for more than reading is refused: nothing here can change.
    LONG open(HKEY root, const char* subKey, DWORD access, HKEY& result);
    // With data null only the type and size are reported.
    LONG query(HKEY key, const char* valueName, DWORD& type, BYTE* data, DWORD& size) const;
    LONG close(HKEY key);

private:
    using Values = std::map<std::string, RegistryValue>;
    std::map<std::string, Values> m_keys;      // lower-case path -> values; "" is the root
    std::map<HKEY, std::string> m_openKeys;    // handle -> lower-case path
    HKEY m_nextHandle = 0x100;
};

} // namespace platform::linux_backend
