// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxMemory.h"

#include "platform/linux/CheckedNumbers.h"
#include "platform/linux/CpuStatParser.h"
#include "platform/linux/ProcessStatmParser.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace platform::linux_backend {

namespace {

ULONGLONG LessOrZero(ULONGLONG from, ULONGLONG amount) { return from > amount ? from - amount : 0; }

// The share of total that used is, in whole per cent rounded half up. The
// product is taken in 128 bits, as a count near 2^64 bytes times 100 needs.
DWORD PercentOf(ULONGLONG used, ULONGLONG total)
{
    __extension__ using Wide = unsigned __int128;
    return DWORD((Wide(used) * 100 + total / 2) / total);
}

} // namespace

MEMORYSTATUS ComposeMemoryStatus(const MeminfoFields& meminfo, ULONGLONG vmSize, ULONGLONG addressSpace)
{
    MEMORYSTATUS status;
    status.dwLength = sizeof(MEMORYSTATUS);

    const ULONGLONG total = meminfo.memTotal.value_or(0);
    ULONGLONG available = meminfo.memAvailable.value_or(0);
    // As procps does: a kernel before 3.14 writes no MemAvailable, and some
    // containers report nonsense in it.
    if (available == 0 || available > total)
        available = std::min(meminfo.memFree.value_or(0), total);
    status.dwTotalPhys = total;
    status.dwAvailPhys = available;
    if (total > 0)
        status.dwMemoryLoad = PercentOf(total - available, total);

    status.dwTotalPageFile = SaturatingAdd(total, meminfo.swapTotal.value_or(0));
    status.dwAvailPageFile = LessOrZero(status.dwTotalPageFile, meminfo.committedAS.value_or(0));

    status.dwTotalVirtual = addressSpace;
    status.dwAvailVirtual = LessOrZero(addressSpace, vmSize);
    return status;
}

ULONGLONG UserAddressSpace(ULONGLONG architectureSize, ULONGLONG addressSpaceLimit)
{
    return std::min(architectureSize, addressSpaceLimit);
}

ULONGLONG ArchitectureUserAddressSpace()
{
#if defined(__x86_64__) && defined(__LP64__)
    // TASK_SIZE with 4-level paging; with 5-level paging the kernel still
    // hands out addresses above it only on request.
    return 0x7FFFFFFFF000ULL;
#elif defined(__aarch64__)
    // 48-bit virtual addresses, the arm64 default.
    return 1ULL << 48;
#elif defined(__LP64__)
    return 1ULL << 47;
#else
    // A 32-bit process: 3 GiB on a 32-bit kernel.
    return 0xC0000000ULL;
#endif
}

LinuxMemory::LinuxMemory(const std::string& root)
    : m_meminfo(root + "/proc/meminfo")
    , m_statm(root + "/proc/self/statm")
    , m_stat(root + "/proc/stat")
{
}

void LinuxMemory::GlobalMemoryStatus(MEMORYSTATUS& status)
{
    // An unreadable file reads as empty text: its figures become zero.
    if (!m_meminfo.ReadFromStart(m_text, MeminfoLimit))
        m_text.clear();
    const MeminfoFields meminfo = ParseMeminfo(m_text);
    if (!m_statm.ReadFromStart(m_text, StatmLimit))
        m_text.clear();
    const ULONGLONG vmSize = ParseStatmSize(m_text, ULONGLONG(::sysconf(_SC_PAGESIZE))).value_or(0);
    rlimit limit{};
    const ULONGLONG addressSpaceLimit = ::getrlimit(RLIMIT_AS, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
    status = ComposeMemoryStatus(meminfo, vmSize,
                                 UserAddressSpace(ArchitectureUserAddressSpace(), addressSpaceLimit));
}

BOOL LinuxMemory::GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user)
{
    if (!m_stat.ReadFromStart(m_text, StatStartLimit))
        m_text.clear();
    const auto times = ParseCpuStat(m_text);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!times || ticksPerSecond <= 0)
        return 0;
    const SystemTimes converted = ToSystemTimes(*times, ULONGLONG(ticksPerSecond));
    idle = converted.idle;
    kernel = converted.kernel;
    user = converted.user;
    return 1;
}

} // namespace platform::linux_backend
