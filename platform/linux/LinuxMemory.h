// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory status and CPU times of the running Linux system, read from /proc
// on every call: the files stay open, their figures are read afresh.

#include "platform/Records.h"
#include "platform/linux/MeminfoParser.h"
#include "platform/linux/ProcFiles.h"

#include <string>

namespace platform::linux_backend {

class LinuxMemory {
public:
    // root: the directory whose proc/ is read, the system's root when empty.
    explicit LinuxMemory(const std::string& root = {});

    void GlobalMemoryStatus(MEMORYSTATUS& status);
    BOOL GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user);

private:
    // meminfo is under 2 KiB; the aggregate cpu line opens /proc/stat, whose
    // rest (a line per processor, the interrupt counts) is not needed.
    static constexpr std::size_t MeminfoLimit = 16 * 1024;
    static constexpr std::size_t StatmLimit = 256;
    static constexpr std::size_t StatStartLimit = 4096;

    KeptOpenProcFile m_meminfo;
    KeptOpenProcFile m_statm;
    KeptOpenProcFile m_stat;
    std::string m_text; // reused, so that a tick allocates nothing
};

// The memory status made of /proc/meminfo's fields, the process's mapped
// size (VmSize) and the size of its user address space:
// - physical: MemTotal, and MemAvailable as available (MemFree when the
//   kernel gives no usable MemAvailable: missing, 0, or above MemTotal);
// - load: the share of physical memory in use, rounded to a whole per cent;
// - page file: the commit limit (physical memory plus swap) and what the
//   committed memory (Committed_AS) leaves of it, never below 0;
// - virtual: the address space and what VmSize leaves of it, never below 0.
MEMORYSTATUS ComposeMemoryStatus(const MeminfoFields& meminfo, ULONGLONG vmSize, ULONGLONG addressSpace);

// The user address space of a process of this architecture, made smaller by
// an address-space limit (RLIMIT_AS) when one is set; addressSpaceLimit is
// the limit in bytes or RLIM_INFINITY.
ULONGLONG UserAddressSpace(ULONGLONG architectureSize, ULONGLONG addressSpaceLimit);

// The architecture's user address space in bytes.
ULONGLONG ArchitectureUserAddressSpace();

} // namespace platform::linux_backend
