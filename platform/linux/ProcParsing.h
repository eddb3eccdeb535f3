// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pure functions over the text of /proc files, so that each rule can be
// tested on fixtures.

#include "platform/Records.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::linux_backend {

// Scheduling policies as /proc/<pid>/stat reports them.
inline constexpr unsigned PolicyNormal = 0;
inline constexpr unsigned PolicyFifo = 1;
inline constexpr unsigned PolicyRoundRobin = 2;
inline constexpr unsigned PolicyBatch = 3;
inline constexpr unsigned PolicyIdle = 5;

// The fields of /proc/<pid>/stat the snapshot needs.
struct ProcStat {
    std::string name; // the kernel's name, cut at 15 bytes
    long parentId = 0;
    unsigned flags = 0; // the kernel's PF_* flags
    long nice = 0;
    long threads = 0;
    unsigned long long userTime = 0;   // clock ticks, all threads
    unsigned long long systemTime = 0; // clock ticks, all threads
    unsigned long long startTime = 0;  // clock ticks after boot
    unsigned long long residentPages = 0;
    unsigned policy = PolicyNormal;
};

// Reads the whole content of a stat file. The name is what lies between the
// first "(" and the last ")": it may hold blanks, parentheses and newlines.
// None for a line that is cut short or malformed.
std::optional<ProcStat> ParseProcStat(std::string_view content);

// The number of a "Field:\tvalue" line of /proc/<pid>/status (Tgid, the
// process a thread belongs to); none when the field is missing or its value
// is not one whole number.
std::optional<long> ParseStatusNumber(std::string_view status, std::string_view field);

// Whether a /proc lists the reader's own process ids, from what it shows as
// /proc/self/status and the reader's id (getpid): true when that /proc is of
// the reader's own pid namespace, so that an id it lists names the process
// that the reader's calls on that id (pidfd_open, setpriority) reach. A /proc
// of an enclosing namespace lists every process under its id there, which
// names another process or none in the reader's; one of any other namespace
// has no /proc/self. A kernel without pid namespaces writes no NSpid line.
bool ListsOwnIds(std::string_view selfStatus, long ownId);

// Kernel threads have no command line to read.
bool IsKernelThread(const ProcStat& stat);

// The name a process is listed by: the last path component of argv[0] (the
// text of /proc/<pid>/cmdline up to its first NUL) when it begins with the
// kernel's name, which the kernel cuts at 15 bytes; otherwise the kernel's
// name, as for kernel threads (no command line) and renamed processes.
std::string ListedName(std::string_view kernelName, std::string_view cmdline);

// Copies name into a szExeFile field with its NUL, cut to fit without
// splitting a UTF-8 character (see CutUtf8).
void CopyExeFile(std::string_view name, char (&exeFile)[MAX_PATH]);

// The base priority shown for a scheduling state: 24 real-time or nice -20,
// 13 nice -19 to -1, 8 nice 0, 4 nice 1 to 19 or the idle policy.
LONG BasePriority(long nice, unsigned policy);
bool IsRealTimePolicy(unsigned policy);

// The nice value a priority class stands for; none for an unknown class.
std::optional<int> NiceForPriorityClass(DWORD priorityClass);

} // namespace platform::linux_backend
