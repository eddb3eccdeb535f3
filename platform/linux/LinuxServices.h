// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating-system services of a Linux desktop. Each group of calls is
// served by a component of its own; this class only hands the calls on.

#include "platform/SystemServices.h"
#include "platform/linux/LinuxMemory.h"
#include "platform/linux/LinuxProcesses.h"
#include "platform/linux/LinuxSystemInfo.h"

namespace platform {

class LinuxServices final : public SystemServices {
public:
    // Raises the soft limit of open descriptors to the hard limit, makes
    // room for the pidfds of the processes running, and starts loading the
    // font configuration and then preparing the first process snapshot in
    // the background.
    LinuxServices();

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
    // Made before any other member, while the program still runs one
    // thread: the thread the services start would make the table's growth
    // wait (see ReserveDescriptorTable).
    struct DescriptorRoom {
        DescriptorRoom();
    } m_descriptorRoom;
    linux_backend::LinuxMemory m_memory;
    linux_backend::LinuxProcesses m_processes;
    linux_backend::LinuxSystemInfo m_systemInfo;
};

} // namespace platform
