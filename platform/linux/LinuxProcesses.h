#pragma once
// Process snapshots and process commands on the running Linux system.

#include "platform/Records.h"

namespace platform::linux_backend {

class LinuxProcesses {
public:
    HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
    BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry);
    BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry);
    HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
    BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode);
    BOOL TerminateProcess(HANDLE process, UINT exitCode);
    BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
    BOOL CloseHandle(HANDLE handle);
};

} // namespace platform::linux_backend
