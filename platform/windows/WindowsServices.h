// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating-system services of Windows, on the system's own calls. Texts
// go to and from the system through its wide calls and reach the program in
// UTF-8. Processes and the registry are served by components of their own;
// the other calls are made here.

#include "platform/SystemServices.h"
#include "platform/windows/WindowsProcesses.h"
#include "platform/windows/WindowsRegistry.h"

namespace platform {

class WindowsServices final : public SystemServices {
public:
    void GlobalMemoryStatus(MEMORYSTATUS& status) override;
    BOOL GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user) override;
    HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId) override;
    BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry) override;
    BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry) override;
    HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId) override;
    BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode) override;
    BOOL TerminateProcess(HANDLE process, UINT exitCode) override;
    BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) override;
    BOOL CloseHandle(HANDLE handle) override;
    DWORD GetLastError() override;
    BOOL GetComputerNameA(char* buffer, DWORD& size) override;
    BOOL GetUserNameA(char* buffer, DWORD& size) override;
    BOOL GetVersionExA(OSVERSIONINFOEX& info) override;
    LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY& result) override;
    LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type, BYTE* data,
                          DWORD& size) override;
    LONG RegCloseKey(HKEY key) override;
    // Only this program's own windows, and only into or out of the topmost
    // band (HWND_TOPMOST, HWND_NOTOPMOST).
    BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;
    bool DesktopDrawsTitleBars() override;
    ULONGLONG GetTickCount64() override;
    BOOL GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                         FILETIME& user) override;
    BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size) override;
    BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE& token) override;
    BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, TOKEN_USER& information,
                             DWORD size, DWORD& returnedSize) override;
    BOOL LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize, WCHAR* domain,
                           DWORD& domainSize, SID_NAME_USE& use) override;
    BOOL QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size) override;

private:
    windows_backend::WindowsProcesses m_processes;
    windows_backend::WindowsRegistry m_registry;
};

} // namespace platform
