#pragma once
// The records, handle types and constants that the operating-system calls of
// SystemServices exchange with the program. They keep the field names and
// layouts the program was designed around, so the procedures that use them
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
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_GEN_FAILURE = 31;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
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

} // namespace platform
