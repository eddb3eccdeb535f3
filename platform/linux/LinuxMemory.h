#pragma once
// Memory status and CPU times of the running Linux system.

#include "platform/Records.h"

namespace platform::linux_backend {

class LinuxMemory {
public:
    void GlobalMemoryStatus(MEMORYSTATUS& status);
    BOOL GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user);
};

} // namespace platform::linux_backend
