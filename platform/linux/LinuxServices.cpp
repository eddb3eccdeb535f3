// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxServices.h"

#include "platform/linux/FontConfiguration.h"
#include "platform/linux/OpenFileLimit.h"
#include "platform/linux/WaylandDecorations.h"
#include "platform/linux/WindowOrder.h"

#include <QGuiApplication>

#include <ctime>

namespace platform {

// Hands each operating-system call to the component that serves it: processes and their handles to
// m_processes, accounts, registry and version to m_systemInfo, memory and processor times to
// m_memory. Two window questions and the tick count are answered here instead. Member order
// matters: this constructor settles the descriptor limit and table before m_processes exists, and
// the outer constructor's body starts the background thread last.
LinuxServices::DescriptorRoom::DescriptorRoom()
{
    // Before the first pidfd: the process list keeps one per process.
    linux_backend::RaiseOpenFileLimit();
    // Comes after the raise because the kernel refuses descriptor numbers at or above the soft
    // limit.
    linux_backend::ReserveDescriptorTable(linux_backend::DescriptorsForTheProcessList());
}

// The body runs once every member is built, so the thread it starts finds m_processes complete and
// the descriptor table already grown.
LinuxServices::LinuxServices()
{
    // One thread beside the toolkit's, the fonts first, which the window
    // needs before the process list: on a machine with two processors a
    // second thread would take turns with the toolkit's own start.
    m_processes.PrepareFirstSnapshot(linux_backend::LoadFontConfiguration);
}

void LinuxServices::GlobalMemoryStatus(MEMORYSTATUS& status) { m_memory.GlobalMemoryStatus(status); }

BOOL LinuxServices::GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user)
{
    return m_memory.GetSystemTimes(idle, kernel, user);
}

HANDLE LinuxServices::CreateToolhelp32Snapshot(DWORD flags, DWORD processId)
{
    return m_processes.CreateToolhelp32Snapshot(flags, processId);
}

// Beginning a walk also picks the snapshot that the calling thread's later OpenProcess calls
// answer to, so a thread has to walk a snapshot before it opens processes from it.
BOOL LinuxServices::Process32First(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_processes.Process32First(snapshot, entry);
}

BOOL LinuxServices::Process32Next(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_processes.Process32Next(snapshot, entry);
}

HANDLE LinuxServices::OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId)
{
    return m_processes.OpenProcess(access, inheritHandle, processId);
}

BOOL LinuxServices::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    return m_processes.GetExitCodeProcess(process, exitCode);
}

BOOL LinuxServices::TerminateProcess(HANDLE process, UINT exitCode)
{
    return m_processes.TerminateProcess(process, exitCode);
}

BOOL LinuxServices::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    return m_processes.SetPriorityClass(process, priorityClass);
}

// Snapshot, process and token handles all come from m_processes, so they go back there; registry
// keys come from m_systemInfo and end in RegCloseKey.
BOOL LinuxServices::CloseHandle(HANDLE handle) { return m_processes.CloseHandle(handle); }

DWORD LinuxServices::GetLastError() { return m_processes.GetLastError(); }

BOOL LinuxServices::GetComputerNameA(char* buffer, DWORD& size)
{
    return m_systemInfo.GetComputerNameA(buffer, size);
}

BOOL LinuxServices::GetUserNameA(char* buffer, DWORD& size) { return m_systemInfo.GetUserNameA(buffer, size); }

BOOL LinuxServices::GetVersionExA(OSVERSIONINFOEX& info) { return m_systemInfo.GetVersionExA(info); }

LONG LinuxServices::RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result)
{
    return m_systemInfo.RegOpenKeyExA(root, subKey, options, access, result);
}

LONG LinuxServices::RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type,
                                     BYTE* data, DWORD& size)
{
    return m_systemInfo.RegQueryValueExA(key, valueName, reserved, type, data, size);
}

LONG LinuxServices::RegCloseKey(HKEY key) { return m_systemInfo.RegCloseKey(key); }

// Changes only the stacking order: the position and size are dropped whatever the flags say, so a
// call with x = 100 does not move the window.
BOOL LinuxServices::SetWindowPos(HWND window, HWND insertAfter, int, int, int, int, UINT flags)
{
    return linux_backend::SetWindowOrder(window, insertAfter, flags);
}

bool LinuxServices::DesktopDrawsTitleBars()
{
    // The prefix also matches variants such as "wayland-egl". On other platforms, such as xcb, the
    // answer is true without asking the compositor. Qt's platform name is empty until the
    // QGuiApplication exists, so an earlier call would take this branch even under Wayland.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || linux_backend::CompositorDecoratesWindows();
}

ULONGLONG LinuxServices::GetTickCount64()
{
    // CLOCK_BOOTTIME also counts time spent suspended, which CLOCK_MONOTONIC leaves out. The
    // zeroed start value makes a failed read return 0.
    timespec sinceBoot{};
    ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    // Widened before multiplying so that a 32-bit time_t cannot overflow. Nanoseconds are cut, not
    // rounded: 12 s and 345,678,901 ns give 12,000 + 345 = 12,345.
    return ULONGLONG(sinceBoot.tv_sec) * 1000 + ULONGLONG(sinceBoot.tv_nsec) / 1'000'000;
}

// The figures are those listed when the handle was opened; newer ones take a new snapshot, walked,
// and a new handle.
BOOL LinuxServices::GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                                    FILETIME& user)
{
    return m_processes.GetProcessTimes(process, creation, exit, kernel, user);
}

BOOL LinuxServices::GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size)
{
    return m_processes.GetProcessMemoryInfo(process, counters, size);
}

BOOL LinuxServices::OpenProcessToken(HANDLE process, DWORD access, HANDLE& token)
{
    return m_processes.OpenProcessToken(process, access, token);
}

BOOL LinuxServices::GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                                        TOKEN_USER& information, DWORD size, DWORD& returnedSize)
{
    return m_processes.GetTokenInformation(token, informationClass, information, size, returnedSize);
}

// Last step in naming a process's user: the SID from GetTokenInformation crosses here from
// m_processes to m_systemInfo, which needs no handle for it.
BOOL LinuxServices::LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize,
                                      WCHAR* domain, DWORD& domainSize, SID_NAME_USE& use)
{
    return m_systemInfo.LookupAccountSidW(systemName, sid, name, nameSize, domain, domainSize, use);
}

BOOL LinuxServices::QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size)
{
    return m_processes.QueryFullProcessImageNameW(process, flags, exeName, size);
}

} // namespace platform
