#pragma once
// Process snapshots and process commands on the running Linux system.
//
// A snapshot reads every process of /proc once. Process handles hold a
// pidfd where the kernel has them, and an id listed by the latest snapshot
// opens only while it still names the process that was listed. Refusals of
// the operating system are returned as failures and never reported.

#include "platform/ProcessSnapshot.h"
#include "platform/Records.h"

#include <map>
#include <vector>

namespace platform::linux_backend {

class LinuxProcesses {
public:
    LinuxProcesses() = default;
    LinuxProcesses(const LinuxProcesses&) = delete;
    LinuxProcesses& operator=(const LinuxProcesses&) = delete;
    ~LinuxProcesses();

    HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
    BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry);
    BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry);
    HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
    BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode);
    BOOL TerminateProcess(HANDLE process, UINT exitCode);
    BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
    BOOL CloseHandle(HANDLE handle);

private:
    struct ProcessHandle {
        int processId = 0;
        int pidfd = -1; // -1 where the kernel has no pidfd_open
        DWORD access = 0;
    };

    const ProcessHandle* processWithAccess(HANDLE process, DWORD access) const;
    bool isAlive(const ProcessHandle& process) const;

    HANDLE m_nextHandle = 0x1000;
    ProcessSnapshots m_snapshots;
    std::map<HANDLE, ProcessHandle> m_processes;
    // Start time of each id of the latest snapshot, to tell a listed process
    // from one that took its id after it ended.
    std::map<int, unsigned long long> m_listedStartTimes;
};

} // namespace platform::linux_backend
