// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/WindowsServices.h"

#include "platform/windows/SystemNames.h"
#include "platform/windows/Win32.h"

namespace platform {

using windows_backend::Ticks;

void WindowsServices::GlobalMemoryStatus(MEMORYSTATUS& status)
{
    // Cleared before the system is asked: the method returns nothing, so zeros are the caller's
    // only sign of failure.
    status = MEMORYSTATUS{};
    status.dwLength = sizeof(MEMORYSTATUS);
    ::MEMORYSTATUSEX system{};
    system.dwLength = sizeof system;
    // The call fails only on a wrong length; the figures then stay zero.
    if (!::GlobalMemoryStatusEx(&system))
        return;
    status.dwMemoryLoad = system.dwMemoryLoad;
    status.dwTotalPhys = system.ullTotalPhys;
    status.dwAvailPhys = system.ullAvailPhys;
    // The system's page-file figures are commit limits, physical memory included: 16 GB of memory
    // with a 4 GB page file gives about 20 GB here.
    status.dwTotalPageFile = system.ullTotalPageFile;
    status.dwAvailPageFile = system.ullAvailPageFile;
    status.dwTotalVirtual = system.ullTotalVirtual;
    status.dwAvailVirtual = system.ullAvailVirtual;
}

// The figures are running sums, so a load needs two readings, and kernel time includes idle time.
// If idle grows by 60, kernel by 70 and user by 30, the total is 100 and the busy part 40. On
// failure the outputs keep their old values.
BOOL WindowsServices::GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user)
{
    ::FILETIME systemIdle{}, systemKernel{}, systemUser{};
    if (!::GetSystemTimes(&systemIdle, &systemKernel, &systemUser))
        return 0;
    idle.ticks = Ticks(systemIdle);
    kernel.ticks = Ticks(systemKernel);
    user.ticks = Ticks(systemUser);
    return 1;
}

HANDLE WindowsServices::CreateToolhelp32Snapshot(DWORD flags, DWORD processId)
{
    return m_processes.CreateToolhelp32Snapshot(flags, processId);
}

BOOL WindowsServices::Process32First(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_processes.Process32First(snapshot, entry);
}

BOOL WindowsServices::Process32Next(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_processes.Process32Next(snapshot, entry);
}

HANDLE WindowsServices::OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId)
{
    return m_processes.OpenProcess(access, inheritHandle, processId);
}

BOOL WindowsServices::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    return m_processes.GetExitCodeProcess(process, exitCode);
}

BOOL WindowsServices::TerminateProcess(HANDLE process, UINT exitCode)
{
    return m_processes.TerminateProcess(process, exitCode);
}

BOOL WindowsServices::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    return m_processes.SetPriorityClass(process, priorityClass);
}

BOOL WindowsServices::CloseHandle(HANDLE handle) { return m_processes.CloseHandle(handle); }

// Speaks for m_processes alone: registry calls return their error code directly, and a refusal by
// SetWindowPos leaves this value unchanged.
DWORD WindowsServices::GetLastError() { return m_processes.GetLastError(); }

BOOL WindowsServices::GetComputerNameA(char* buffer, DWORD& size)
{
    return windows_backend::ComputerName(buffer, size);
}

BOOL WindowsServices::GetUserNameA(char* buffer, DWORD& size) { return windows_backend::UserName(buffer, size); }

BOOL WindowsServices::GetVersionExA(OSVERSIONINFOEX& info) { return windows_backend::VersionRecord(info); }

LONG WindowsServices::RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result)
{
    return m_registry.RegOpenKeyExA(root, subKey, options, access, result);
}

// Sizes count the converted text: "ação" stored without its NUL takes 8 bytes in UTF-16 but is
// reported as 7, six of UTF-8 and the added NUL. A buffer that is too small gets ERROR_MORE_DATA,
// with size set to the need.
LONG WindowsServices::RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type,
                                       BYTE* data, DWORD& size)
{
    return m_registry.RegQueryValueExA(key, valueName, reserved, type, data, size);
}

LONG WindowsServices::RegCloseKey(HKEY key) { return m_registry.RegCloseKey(key); }

BOOL WindowsServices::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    const auto target = reinterpret_cast<::HWND>(window);
    ::DWORD owner = 0;
    if (!::IsWindow(target) || !::GetWindowThreadProcessId(target, &owner) || owner != ::GetCurrentProcessId())
        return 0;
    // Zero, the system's HWND_TOP, is refused too, even when flags would make the order
    // irrelevant.
    if (insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST)
        return 0;
    // The program's order values are the system's own.
    return ::SetWindowPos(target, reinterpret_cast<::HWND>(insertAfter), x, y, cx, cy, flags) ? 1 : 0;
}

bool WindowsServices::DesktopDrawsTitleBars() { return true; }

// Milliseconds since the system started; 32 bits would wrap after about 49.7 days. Without the
// leading :: the method would call itself.
ULONGLONG WindowsServices::GetTickCount64() { return ::GetTickCount64(); }

BOOL WindowsServices::GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                                      FILETIME& user)
{
    return m_processes.GetProcessTimes(process, creation, exit, kernel, user);
}

BOOL WindowsServices::GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size)
{
    return m_processes.GetProcessMemoryInfo(process, counters, size);
}

// A step towards a process's account name: OpenProcess, this call, GetTokenInformation for the
// SID, then LookupAccountSidW.
BOOL WindowsServices::OpenProcessToken(HANDLE process, DWORD access, HANDLE& token)
{
    return m_processes.OpenProcessToken(process, access, token);
}

BOOL WindowsServices::GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                                          TOKEN_USER& information, DWORD size, DWORD& returnedSize)
{
    return m_processes.GetTokenInformation(token, informationClass, information, size, returnedSize);
}

BOOL WindowsServices::LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize,
                                        WCHAR* domain, DWORD& domainSize, SID_NAME_USE& use)
{
    // Only the local system's accounts.
    if (systemName)
        return 0;
    return windows_backend::AccountOfSid(sid, name, nameSize, domain, domainSize, use);
}

BOOL WindowsServices::QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size)
{
    return m_processes.QueryFullProcessImageNameW(process, flags, exeName, size);
}

} // namespace platform
