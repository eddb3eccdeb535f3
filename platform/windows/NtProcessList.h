// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every process's figures in one call of the system, as the Windows task
// manager reads them: NtQuerySystemInformation(SystemProcessInformation)
// lists each process with its times, its memory and its thread count, where
// opening each process would cost a call a process and a figure, and where
// Wine's GetProcessTimes answers with the caller's own times whatever the
// process. And a process's whole command line, which the system gives
// (NtQueryInformationProcess with ProcessCommandLineInformation) from
// Windows 8.1 on.
//
// The list's records are read from the system's buffer by a pure parser
// that trusts none of its offsets or lengths, so that a fixture tests it.

#include "platform/Records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::windows_backend {

// What the figure calls answer for a process, as the list gave them.
struct NtProcessFigures {
    ULONGLONG creationTime = 0; // 100-nanosecond units since 1601
    ULONGLONG kernelTime = 0;   // 100-nanosecond units
    ULONGLONG userTime = 0;
    PROCESS_MEMORY_COUNTERS memory;
};

// One process of the list.
struct NtProcess {
    DWORD processId = 0;
    DWORD parentId = 0;
    DWORD threads = 0;
    LONG basePriority = 0;
    std::u16string imageName; // the program's file name, no folder
    NtProcessFigures figures;
};

// The records of SystemProcessInformation as the system lays them out (the
// documented fields and those that Windows and Wine have filled alike since
// Windows Vista), each process followed by records of its threads that the
// program does not read. Pointer-sized fields are as wide as the program's
// pointers.
struct NtUnicodeString {
    WORD Length = 0; // in bytes, without a NUL
    WORD MaximumLength = 0;
    std::uintptr_t Buffer = 0;
};

struct NtProcessRecord {
    DWORD NextEntryOffset = 0; // 0 for the last record
    DWORD NumberOfThreads = 0;
    ULONGLONG WorkingSetPrivateSize = 0;
    DWORD HardFaultCount = 0;
    DWORD NumberOfThreadsHighWatermark = 0;
    ULONGLONG CycleTime = 0;
    ULONGLONG CreateTime = 0;
    ULONGLONG UserTime = 0;
    ULONGLONG KernelTime = 0;
    NtUnicodeString ImageName;
    LONG BasePriority = 0;
    std::uintptr_t UniqueProcessId = 0;
    std::uintptr_t InheritedFromUniqueProcessId = 0;
    DWORD HandleCount = 0;
    DWORD SessionId = 0;
    std::uintptr_t UniqueProcessKey = 0;
    std::uintptr_t PeakVirtualSize = 0;
    std::uintptr_t VirtualSize = 0;
    DWORD PageFaultCount = 0;
    std::uintptr_t PeakWorkingSetSize = 0;
    std::uintptr_t WorkingSetSize = 0;
    std::uintptr_t QuotaPeakPagedPoolUsage = 0;
    std::uintptr_t QuotaPagedPoolUsage = 0;
    std::uintptr_t QuotaPeakNonPagedPoolUsage = 0;
    std::uintptr_t QuotaNonPagedPoolUsage = 0;
    std::uintptr_t PagefileUsage = 0;
    std::uintptr_t PeakPagefileUsage = 0;
    std::uintptr_t PrivatePageCount = 0;
    ULONGLONG IoCounters[6] = {};
};

// The program's memory record from a record of the system's that names its
// figures as PROCESS_MEMORY_COUNTERS does (that record itself, or a process's
// record of the list).
template <typename SystemCounters>
PROCESS_MEMORY_COUNTERS MemoryCountersOf(const SystemCounters& system)
{
    PROCESS_MEMORY_COUNTERS counters;
    counters.cb = PROCESS_MEMORY_COUNTERS_SIZE;
    counters.PageFaultCount = system.PageFaultCount;
    counters.PeakWorkingSetSize = system.PeakWorkingSetSize;
    counters.WorkingSetSize = system.WorkingSetSize;
    counters.QuotaPeakPagedPoolUsage = system.QuotaPeakPagedPoolUsage;
    counters.QuotaPagedPoolUsage = system.QuotaPagedPoolUsage;
    counters.QuotaPeakNonPagedPoolUsage = system.QuotaPeakNonPagedPoolUsage;
    counters.QuotaNonPagedPoolUsage = system.QuotaNonPagedPoolUsage;
    counters.PagefileUsage = system.PagefileUsage;
    counters.PeakPagefileUsage = system.PeakPagefileUsage;
    return counters;
}

// The processes that a buffer of the call holds, which lies at its own
// address in memory (the names point into it). A record that does not lie
// whole inside the buffer ends the list, as does an offset that does not
// lead forward past the record; a name that does not lie inside the buffer
// is left empty.
std::vector<NtProcess> ParseNtProcessList(std::span<const std::byte> buffer);

// The processes running now; none where ntdll has no such call or the
// system refuses it.
std::optional<std::vector<NtProcess>> ReadNtProcessList();

// The whole command line of the process behind a system handle with
// PROCESS_QUERY_LIMITED_INFORMATION, at most the 32767 characters a command
// line can have; none where the system does not give it (before Windows
// 8.1) or gives an empty one.
std::optional<std::u16string> ReadCommandLine(void* process);

} // namespace platform::windows_backend
