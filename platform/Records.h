// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records, handle types and constants that the operating-system calls of
// SystemServices exchange with the program. They keep the field names and
// layouts the program is written around, so the procedures that use them
// read the same on every platform.

#include <cstdint>

namespace platform {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using UINT = std::uint32_t;
using ULONGLONG = std::uint64_t;

// Handles are opaque numbers handed out by a backend; 0 is never valid.
using HANDLE = std::intptr_t;
using HKEY = std::intptr_t;
using HWND = std::intptr_t;

inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;

// Memory status. The byte counts are 64-bit so that machines with 4 GiB or
// more are described truthfully; names and order follow the classic record.
struct MEMORYSTATUS {
    DWORD dwLength = 0;
    DWORD dwMemoryLoad = 0;
    ULONGLONG dwTotalPhys = 0;
    ULONGLONG dwAvailPhys = 0;
    ULONGLONG dwTotalPageFile = 0;
    ULONGLONG dwAvailPageFile = 0;
    ULONGLONG dwTotalVirtual = 0;
    ULONGLONG dwAvailVirtual = 0;
};

// CPU time counters as GetSystemTimes reports them, in 100-nanosecond units.
// Kernel time includes idle time.
struct FILETIME {
    ULONGLONG ticks = 0;
};

inline constexpr int MAX_PATH = 260;

// One process of a snapshot, in its ANSI form.
struct PROCESSENTRY32 {
    DWORD dwSize = 0;
    DWORD cntUsage = 0;
    DWORD th32ProcessID = 0;
    std::uintptr_t th32DefaultHeapID = 0;
    DWORD th32ModuleID = 0;
    DWORD cntThreads = 0;
    DWORD th32ParentProcessID = 0;
    LONG pcPriClassBase = 0;
    DWORD dwFlags = 0;
    char szExeFile[MAX_PATH] = {};
};
inline constexpr DWORD PROCESSENTRY32_SIZE = 296;

// The operating system's version, in its ANSI form.
struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize = 0;
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};
inline constexpr DWORD OSVERSIONINFO_SIZE = 148;

// The version record with the edition's details: the service pack's number,
// the suites, and whether the system is a workstation or a server.
struct OSVERSIONINFOEX : OSVERSIONINFO {
    WORD wServicePackMajor = 0;
    WORD wServicePackMinor = 0;
    WORD wSuiteMask = 0;
    BYTE wProductType = 0;
    BYTE wReserved = 0;
};
inline constexpr DWORD OSVERSIONINFOEX_SIZE = 156;

// wProductType: a workstation, a domain controller (a server too) or a server.
inline constexpr BYTE VER_NT_WORKSTATION = 1;
inline constexpr BYTE VER_NT_DOMAIN_CONTROLLER = 2;
inline constexpr BYTE VER_NT_SERVER = 3;

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// Our own platform id for Linux: outside the range of the classic ids (0 to 3).
inline constexpr DWORD VER_PLATFORM_LINUX = 0x4C4E5800; // "LNX"

// Process snapshots and process access.
inline constexpr DWORD TH32CS_SNAPPROCESS = 2;
inline constexpr DWORD PROCESS_TERMINATE = 0x0001;
inline constexpr DWORD PROCESS_SET_INFORMATION = 0x0200;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;

// Priority classes.
inline constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
inline constexpr DWORD IDLE_PRIORITY_CLASS = 0x40;
inline constexpr DWORD HIGH_PRIORITY_CLASS = 0x80;
inline constexpr DWORD REALTIME_PRIORITY_CLASS = 0x100;

// Registry, and the error codes of every call.
inline constexpr HKEY HKEY_LOCAL_MACHINE = static_cast<HKEY>(static_cast<std::int32_t>(0x80000002));
inline constexpr DWORD KEY_QUERY_VALUE = 1;
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_GEN_FAILURE = 31;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
// The program's own (bit 29 marks a code no Windows call gives): the process
// ids listed are not those the commands take, as when the listing's /proc is
// of another pid namespace than the program's.
inline constexpr LONG ERROR_FOREIGN_PID_NAMESPACE = 0x20000001;
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Window order.
inline constexpr HWND HWND_TOPMOST = -1;
inline constexpr HWND HWND_NOTOPMOST = -2;
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;

// Process figures: times, memory, owner and program path.
using WCHAR = char16_t; // a UTF-16 code unit of the calls whose names end in W

inline constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;

// The most of a command line that QueryFullProcessImageNameW gives, in
// UTF-16 code units: as much as the task list shows of any text. A process
// chooses its command line, megabytes if it likes on Linux, so a snapshot
// keeps no more of it than this; what would read more of it (a search of
// whole command lines) asks the system for it itself.
inline constexpr DWORD COMMAND_LINE_KEPT_LENGTH = 1024;

// The working set and its neighbours, in bytes (64-bit as on x64 Windows).
// Only WorkingSetSize is needed; a backend that cannot tell a figure leaves it 0.
struct PROCESS_MEMORY_COUNTERS {
    DWORD cb = 0;
    DWORD PageFaultCount = 0;
    ULONGLONG PeakWorkingSetSize = 0;
    ULONGLONG WorkingSetSize = 0;
    ULONGLONG QuotaPeakPagedPoolUsage = 0;
    ULONGLONG QuotaPagedPoolUsage = 0;
    ULONGLONG QuotaPeakNonPagedPoolUsage = 0;
    ULONGLONG QuotaNonPagedPoolUsage = 0;
    ULONGLONG PagefileUsage = 0;
    ULONGLONG PeakPagefileUsage = 0;
};
inline constexpr DWORD PROCESS_MEMORY_COUNTERS_SIZE = 72;

// A security identifier in its binary layout ("S-1-5-18" is revision 1,
// authority 5, one sub-authority 18), with room for the most sub-authorities
// a SID may have, so that a token's user fits a record of fixed size.
inline constexpr int SID_SUB_AUTHORITIES_MAX = 15;
struct SID {
    BYTE Revision = 0;
    BYTE SubAuthorityCount = 0;
    BYTE IdentifierAuthority[6] = {};
    DWORD SubAuthority[SID_SUB_AUTHORITIES_MAX] = {};
};
struct SID_AND_ATTRIBUTES {
    SID Sid;
    DWORD Attributes = 0;
};
// What GetTokenInformation gives for TokenUser: the user the process runs as.
struct TOKEN_USER {
    SID_AND_ATTRIBUTES User;
};
inline constexpr DWORD TOKEN_USER_SIZE = sizeof(TOKEN_USER);

using TOKEN_INFORMATION_CLASS = DWORD;
inline constexpr TOKEN_INFORMATION_CLASS TokenUser = 1;
inline constexpr DWORD TOKEN_QUERY = 0x0008;

using SID_NAME_USE = DWORD;
inline constexpr SID_NAME_USE SidTypeUser = 1;

// Unix users as SIDs, as Samba maps them: S-1-22-1-<uid>.
inline constexpr BYTE UNIX_USER_AUTHORITY = 22;
inline constexpr DWORD UNIX_USER_SUB_AUTHORITY = 1;

inline constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LONG ERROR_NONE_MAPPED = 1332;

} // namespace platform
