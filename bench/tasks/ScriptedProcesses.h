// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Operating-system services that serve a scripted list of processes and
// nothing else, without the bookkeeping of the test fake, so that a
// benchmark measures the program and not its stand-in.

#include "platform/SystemServices.h"

#include <vector>

// Serves a fixed table of processes: a snapshot walk copies its entries out, and an opened id
// leads to a made-up command line. The table and the command line length are set at construction;
// afterwards only the walk's cursor and the last error change. The snapshot handle selects
// nothing, so a second Process32First restarts a walk still under way. Calls outside the process
// list answer with constants and leave their output arguments as they were.
class ScriptedProcesses final : public platform::SystemServices {
public:
    // commandLineLength: each process's command line, in UTF-16 units
    // (the worker's path, then its options): 0 serves none, as a process
    // that cannot be opened.
    explicit ScriptedProcesses(int count, int commandLineLength = 0);

    void GlobalMemoryStatus(platform::MEMORYSTATUS&) override {}
    // Reports failure with the three times unwritten, so a caller has to test the result before
    // reading them.
    platform::BOOL GetSystemTimes(platform::FILETIME&, platform::FILETIME&, platform::FILETIME&) override { return 0; }
    // Nonzero, so it can pass for a handle, but nothing is allocated and CloseHandle has nothing
    // to release.
    platform::HANDLE CreateToolhelp32Snapshot(platform::DWORD, platform::DWORD) override { return 1; }
    platform::BOOL Process32First(platform::HANDLE, platform::PROCESSENTRY32& entry) override;
    platform::BOOL Process32Next(platform::HANDLE, platform::PROCESSENTRY32& entry) override;
    platform::HANDLE OpenProcess(platform::DWORD, platform::BOOL, platform::DWORD processId) override;
    platform::BOOL GetExitCodeProcess(platform::HANDLE, platform::DWORD&) override { return 0; }
    platform::BOOL TerminateProcess(platform::HANDLE, platform::UINT) override { return 0; }
    platform::BOOL SetPriorityClass(platform::HANDLE, platform::DWORD) override { return 0; }
    platform::BOOL CloseHandle(platform::HANDLE) override { return 1; }
    platform::DWORD GetLastError() override { return m_lastError; }
    platform::BOOL GetComputerNameA(char*, platform::DWORD&) override { return 0; }
    platform::BOOL GetUserNameA(char*, platform::DWORD&) override { return 0; }
    platform::BOOL GetVersionExA(platform::OSVERSIONINFOEX&) override { return 0; }
    platform::LONG RegOpenKeyExA(platform::HKEY, const char*, platform::DWORD, platform::DWORD, platform::HKEY&) override
    {
        return platform::ERROR_FILE_NOT_FOUND;
    }
    platform::LONG RegQueryValueExA(platform::HKEY, const char*, platform::DWORD*, platform::DWORD&, platform::BYTE*,
                                    platform::DWORD&) override
    {
        return platform::ERROR_INVALID_HANDLE;
    }
    platform::LONG RegCloseKey(platform::HKEY) override { return 0; }
    platform::BOOL SetWindowPos(platform::HWND, platform::HWND, int, int, int, int, platform::UINT) override { return 1; }
    bool DesktopDrawsTitleBars() override { return true; }
    // The clock stands still: the time between two readings is 0.
    platform::ULONGLONG GetTickCount64() override { return 0; }
    platform::BOOL GetProcessTimes(platform::HANDLE, platform::FILETIME&, platform::FILETIME&, platform::FILETIME&,
                                   platform::FILETIME&) override
    {
        return 0;
    }
    platform::BOOL GetProcessMemoryInfo(platform::HANDLE, platform::PROCESS_MEMORY_COUNTERS&, platform::DWORD) override
    {
        return 0;
    }
    platform::BOOL OpenProcessToken(platform::HANDLE, platform::DWORD, platform::HANDLE&) override { return 0; }
    platform::BOOL GetTokenInformation(platform::HANDLE, platform::TOKEN_INFORMATION_CLASS, platform::TOKEN_USER&,
                                       platform::DWORD, platform::DWORD&) override
    {
        return 0;
    }
    platform::BOOL LookupAccountSidW(const platform::WCHAR*, const platform::SID&, platform::WCHAR*, platform::DWORD&,
                                     platform::WCHAR*, platform::DWORD&, platform::SID_NAME_USE&) override
    {
        return 0;
    }
    platform::BOOL QueryFullProcessImageNameW(platform::HANDLE process, platform::DWORD flags,
                                              platform::WCHAR* exeName, platform::DWORD& size) override;

private:
    std::vector<platform::PROCESSENTRY32> m_processes;
    // Index of the entry Process32Next copies next. It stays at the table's size once a walk has
    // ended, until Process32First sets it back to 0.
    std::size_t m_next = 0;
    // Without the terminator; at 0 both OpenProcess and the image name query fail.
    std::size_t m_commandLineLength;
    // Starts as an error because OpenProcess sets none when it fails. It fails only with a length
    // of 0, where the query can set no other code, so the value still fits. Success does not clear
    // it.
    platform::DWORD m_lastError = platform::DWORD(platform::ERROR_INVALID_PARAMETER);
};
