#pragma once
// Computer and user names, the version record and a read-only registry view
// built from the running Linux system.

#include "platform/Records.h"

namespace platform::linux_backend {

class LinuxSystemInfo {
public:
    BOOL GetComputerNameA(char* buffer, DWORD& size);
    BOOL GetUserNameA(char* buffer, DWORD& size);
    BOOL GetVersionExA(OSVERSIONINFO& info);
    LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result);
    LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type, BYTE* data,
                          DWORD& size);
    LONG RegCloseKey(HKEY key);
};

} // namespace platform::linux_backend
