#include "platform/linux/LinuxMemory.h"

namespace platform::linux_backend {

void LinuxMemory::GlobalMemoryStatus(MEMORYSTATUS& status)
{
    status = MEMORYSTATUS{};
    status.dwLength = sizeof(MEMORYSTATUS);
}

BOOL LinuxMemory::GetSystemTimes(FILETIME&, FILETIME&, FILETIME&)
{
    return 0;
}

} // namespace platform::linux_backend
