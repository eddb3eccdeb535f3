// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read-only access to the Windows registry under HKEY_LOCAL_MACHINE.
//
// Key paths and value names come in UTF-8 and text data goes out in UTF-8,
// whatever the system's code page. Keys open with the right to query values
// and nothing more, and the program's key handles are numbers of this
// class's own, so no call can reach a system key it did not open here.

#include "platform/Records.h"

#include <map>

namespace platform::windows_backend {

class WindowsRegistry {
public:
    WindowsRegistry() = default;
    WindowsRegistry(const WindowsRegistry&) = delete;
    WindowsRegistry& operator=(const WindowsRegistry&) = delete;
    ~WindowsRegistry();

    // root is HKEY_LOCAL_MACHINE or a key opened here. Access asking for
    // more than KEY_QUERY_VALUE is refused.
    LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result);
    // Text values (REG_SZ, REG_EXPAND_SZ unexpanded, REG_MULTI_SZ) come back
    // as UTF-8, their size counted in its bytes; other data comes back as
    // stored. With data null only the type and size are reported.
    LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type, BYTE* data,
                          DWORD& size);
    LONG RegCloseKey(HKEY key);

private:
    using SystemKey = void*; // the system's HKEY

    HKEY m_nextHandle = 0x100;
    std::map<HKEY, SystemKey> m_keys;
};

} // namespace platform::windows_backend
