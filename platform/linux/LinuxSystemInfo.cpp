#include "platform/linux/LinuxSystemInfo.h"

namespace platform::linux_backend {

BOOL LinuxSystemInfo::GetComputerNameA(char*, DWORD&) { return 0; }
BOOL LinuxSystemInfo::GetUserNameA(char*, DWORD&) { return 0; }
BOOL LinuxSystemInfo::GetVersionExA(OSVERSIONINFO&) { return 0; }
LONG LinuxSystemInfo::RegOpenKeyExA(HKEY, const char*, DWORD, DWORD, HKEY&) { return ERROR_FILE_NOT_FOUND; }
LONG LinuxSystemInfo::RegQueryValueExA(HKEY, const char*, DWORD*, DWORD&, BYTE*, DWORD&)
{
    return ERROR_FILE_NOT_FOUND;
}
LONG LinuxSystemInfo::RegCloseKey(HKEY) { return ERROR_SUCCESS; }

} // namespace platform::linux_backend
