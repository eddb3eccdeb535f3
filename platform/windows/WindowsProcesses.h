// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Process snapshots and process commands on the running Windows system.
//
// A snapshot reads the system's list of processes once, with each process's
// priority class and creation time, and with its times, memory and thread
// count as the system's list gives them (see NtProcessList.h), which the
// figure calls then answer; where the system has no such list, toolhelp
// lists the processes and the figure calls ask each process. A command
// reaches only a process that the shown snapshot (the one whose walk the
// calling thread began last, see ProcessSnapshots) listed, and only while
// its id still names that process and not one that took the id after it
// ended. The program's handles are
// numbers of this class's own, so no call can reach a system handle that it
// did not open here. Refusals of the system are returned as failures, with
// the system's error code kept for GetLastError.
//
// Threads: CreateToolhelp32Snapshot may be called on any thread, also while
// another thread makes the other calls, and so may the others: the task
// list's worker walks the snapshot it took and reads its processes' figures
// while the window's thread carries out commands. Each thread's calls answer
// to the snapshot that thread walked last, and GetLastError is the calling
// thread's, as the system's is.

#include "platform/ProcessSnapshot.h"
#include "platform/Records.h"
#include "platform/windows/NtProcessList.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

namespace platform::windows_backend {

class WindowsProcesses {
public:
    WindowsProcesses() = default;
    WindowsProcesses(const WindowsProcesses&) = delete;
    WindowsProcesses& operator=(const WindowsProcesses&) = delete;
    ~WindowsProcesses();

    HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
    BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry);
    BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry);
    HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
    BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode);
    BOOL TerminateProcess(HANDLE process, UINT exitCode);
    BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
    BOOL CloseHandle(HANDLE handle);
    DWORD GetLastError() const;

    // The process-figure calls, on a handle opened with query access.
    BOOL GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel, FILETIME& user);
    BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size);
    BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE& token);
    BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, TOKEN_USER& information,
                             DWORD size, DWORD& returnedSize);
    BOOL QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size);

private:
    using SystemHandle = void*; // the system's HANDLE

    // What a snapshot keeps for the commands: when it was taken, and the
    // creation time of each id it listed (0 where the process could not be
    // asked); and for the figure calls, each process's figures as the
    // system's list gave them (none where the system has no such list).
    struct Listing {
        ULONGLONG snapshotTime = 0;
        std::map<DWORD, ULONGLONG> creationTimes;
        std::map<DWORD, NtProcessFigures> figures;
    };

    // A process handle of ours: the system's, and the figures the shown
    // snapshot listed for its process when it was opened.
    struct OpenProcessHandle {
        SystemHandle system = nullptr;
        std::optional<NtProcessFigures> listed;
    };

    // The process behind one of our handles; nullptr, with the last error
    // set, for a handle that is not open.
    const OpenProcessHandle* openProcess(HANDLE process);
    // Its system handle, or nullptr as openProcess.
    SystemHandle systemProcess(HANDLE process);
    // Keeps the error of a failed call and returns the call's failure.
    BOOL fail(DWORD error);
    BOOL failWithSystemError();
    static bool isListedProcess(SystemHandle process, DWORD processId, const Listing& listed);

    std::atomic<HANDLE> m_nextHandle = 0x1000;
    ProcessSnapshots<Listing> m_snapshots;
    std::map<HANDLE, OpenProcessHandle> m_processes;
    std::map<HANDLE, SystemHandle> m_tokens;
    // Held by every call but the snapshot's own: they share the tables of
    // handles above.
    std::mutex m_calls;
};

} // namespace platform::windows_backend
