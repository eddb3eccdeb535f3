// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows headers, for the backend's own files only.
//
// windows.h and tlhelp32.h define as macros many names that the program's
// records declare for themselves in platform/Records.h (MAX_PATH,
// INVALID_HANDLE_VALUE, HKEY_LOCAL_MACHINE, ERROR_*, REG_*, SWP_*, ...), and
// with UNICODE, which Qt defines on Windows, PROCESSENTRY32, Process32First
// and Process32Next name their W forms. Left in place, those macros would
// rename the program's declarations in whichever file saw them. So this
// header reads the program's records first, then the system headers, and
// then removes every such macro; the values the backend hands to the system
// unchanged are checked against the system's own first.
//
// In the backend's files the program's types are used unqualified (HANDLE,
// DWORD, FILETIME are the program's) and the system's are written with a
// leading :: (::HANDLE, ::FILETIME). Every text call is made by its W name,
// so UNICODE changes nothing else.

#include "platform/Records.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <psapi.h>

#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

namespace platform::windows_backend::system_values {
inline constexpr DWORD ProcessSnapshot = TH32CS_SNAPPROCESS;
inline constexpr DWORD Terminate = PROCESS_TERMINATE;
inline constexpr DWORD SetInformation = PROCESS_SET_INFORMATION;
inline constexpr DWORD QueryInformation = PROCESS_QUERY_INFORMATION;
inline constexpr DWORD NormalClass = NORMAL_PRIORITY_CLASS;
inline constexpr DWORD IdleClass = IDLE_PRIORITY_CLASS;
inline constexpr DWORD HighClass = HIGH_PRIORITY_CLASS;
inline constexpr DWORD RealtimeClass = REALTIME_PRIORITY_CLASS;
inline constexpr DWORD QueryValue = KEY_QUERY_VALUE;
inline constexpr LONG Success = ERROR_SUCCESS;
inline constexpr LONG FileNotFound = ERROR_FILE_NOT_FOUND;
inline constexpr LONG AccessDenied = ERROR_ACCESS_DENIED;
inline constexpr LONG InvalidHandle = ERROR_INVALID_HANDLE;
inline constexpr LONG GenFailure = ERROR_GEN_FAILURE;
inline constexpr LONG InvalidParameter = ERROR_INVALID_PARAMETER;
inline constexpr LONG MoreData = ERROR_MORE_DATA;
inline constexpr DWORD TextValue = REG_SZ;
inline constexpr DWORD ExpandableTextValue = REG_EXPAND_SZ;
inline constexpr DWORD TextListValue = REG_MULTI_SZ;
inline constexpr DWORD NumberValue = REG_DWORD;
inline constexpr UINT NoSize = SWP_NOSIZE;
inline constexpr UINT NoMove = SWP_NOMOVE;
inline constexpr DWORD NtPlatform = VER_PLATFORM_WIN32_NT;
inline constexpr BYTE Workstation = VER_NT_WORKSTATION;
inline constexpr BYTE DomainController = VER_NT_DOMAIN_CONTROLLER;
inline constexpr BYTE Server = VER_NT_SERVER;
inline constexpr DWORD QueryLimitedInformation = PROCESS_QUERY_LIMITED_INFORMATION;
inline constexpr DWORD TokenQuery = TOKEN_QUERY;
inline constexpr LONG InsufficientBuffer = ERROR_INSUFFICIENT_BUFFER;
inline constexpr LONG NoneMapped = ERROR_NONE_MAPPED;
} // namespace platform::windows_backend::system_values

#undef MAX_PATH
#undef INVALID_HANDLE_VALUE
#undef PROCESSENTRY32
#undef Process32First
#undef Process32Next
#undef VER_PLATFORM_WIN32s
#undef VER_PLATFORM_WIN32_WINDOWS
#undef VER_PLATFORM_WIN32_NT
#undef VER_NT_WORKSTATION
#undef VER_NT_DOMAIN_CONTROLLER
#undef VER_NT_SERVER
#undef TH32CS_SNAPPROCESS
#undef PROCESS_TERMINATE
#undef PROCESS_SET_INFORMATION
#undef PROCESS_QUERY_INFORMATION
#undef NORMAL_PRIORITY_CLASS
#undef IDLE_PRIORITY_CLASS
#undef HIGH_PRIORITY_CLASS
#undef REALTIME_PRIORITY_CLASS
#undef HKEY_LOCAL_MACHINE
#undef KEY_QUERY_VALUE
#undef ERROR_SUCCESS
#undef ERROR_FILE_NOT_FOUND
#undef ERROR_ACCESS_DENIED
#undef ERROR_INVALID_HANDLE
#undef ERROR_GEN_FAILURE
#undef ERROR_INVALID_PARAMETER
#undef ERROR_MORE_DATA
#undef REG_NONE
#undef REG_SZ
#undef REG_EXPAND_SZ
#undef REG_BINARY
#undef REG_DWORD
#undef REG_MULTI_SZ
#undef HWND_TOPMOST
#undef HWND_NOTOPMOST
#undef SWP_NOSIZE
#undef SWP_NOMOVE
#undef PROCESS_QUERY_LIMITED_INFORMATION
#undef TOKEN_QUERY
#undef ERROR_INSUFFICIENT_BUFFER
#undef ERROR_NONE_MAPPED
// psapi.h names K32GetProcessMemoryInfo so, which would rename the seam's call.
#undef GetProcessMemoryInfo

namespace platform::windows_backend {

namespace values = system_values;
static_assert(TH32CS_SNAPPROCESS == values::ProcessSnapshot);
static_assert(PROCESS_TERMINATE == values::Terminate && PROCESS_SET_INFORMATION == values::SetInformation
              && PROCESS_QUERY_INFORMATION == values::QueryInformation);
static_assert(NORMAL_PRIORITY_CLASS == values::NormalClass && IDLE_PRIORITY_CLASS == values::IdleClass
              && HIGH_PRIORITY_CLASS == values::HighClass && REALTIME_PRIORITY_CLASS == values::RealtimeClass);
static_assert(KEY_QUERY_VALUE == values::QueryValue);
static_assert(ERROR_SUCCESS == values::Success && ERROR_FILE_NOT_FOUND == values::FileNotFound
              && ERROR_ACCESS_DENIED == values::AccessDenied && ERROR_INVALID_HANDLE == values::InvalidHandle
              && ERROR_GEN_FAILURE == values::GenFailure && ERROR_INVALID_PARAMETER == values::InvalidParameter
              && ERROR_MORE_DATA == values::MoreData);
static_assert(REG_SZ == values::TextValue && REG_EXPAND_SZ == values::ExpandableTextValue
              && REG_MULTI_SZ == values::TextListValue && REG_DWORD == values::NumberValue);
static_assert(SWP_NOSIZE == values::NoSize && SWP_NOMOVE == values::NoMove);
static_assert(VER_PLATFORM_WIN32_NT == values::NtPlatform);
static_assert(VER_NT_WORKSTATION == values::Workstation && VER_NT_DOMAIN_CONTROLLER == values::DomainController
              && VER_NT_SERVER == values::Server);
static_assert(sizeof(::OSVERSIONINFOEXA) == OSVERSIONINFOEX_SIZE && sizeof(::OSVERSIONINFOA) == OSVERSIONINFO_SIZE);
static_assert(PROCESS_QUERY_LIMITED_INFORMATION == values::QueryLimitedInformation && TOKEN_QUERY == values::TokenQuery);
static_assert(ERROR_INSUFFICIENT_BUFFER == values::InsufficientBuffer && ERROR_NONE_MAPPED == values::NoneMapped);
static_assert(sizeof(::PROCESS_MEMORY_COUNTERS) == PROCESS_MEMORY_COUNTERS_SIZE);
// The program's SID record starts with the system's binary layout.
static_assert(offsetof(SID, SubAuthority) == offsetof(::SID, SubAuthority)
              && SID_SUB_AUTHORITIES_MAX == SID_MAX_SUB_AUTHORITIES);
static_assert(::TokenUser == TokenUser && ::SidTypeUser == SidTypeUser);
static_assert(MAX_PATH == 260 && sizeof(::PROCESSENTRY32W::szExeFile) / sizeof(wchar_t) == MAX_PATH);

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide texts are UTF-16");

// The system's wide text of the given length, or of a field up to its first
// NUL (all of the field when it holds none).
inline std::u16string_view Utf16View(const wchar_t* text, std::size_t length)
{
    return {reinterpret_cast<const char16_t*>(text), length};
}
template <std::size_t Size>
std::u16string_view Utf16View(const wchar_t (&field)[Size])
{
    return Utf16View(field, ::wcsnlen(field, Size));
}
inline const wchar_t* WideText(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The system's 100-nanosecond count as one number.
inline ULONGLONG Ticks(const ::FILETIME& time)
{
    return ULONGLONG(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

} // namespace platform::windows_backend
