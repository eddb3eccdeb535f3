#pragma once
// Process snapshots and process commands on the running Linux system.
//
// A snapshot reads every process of /proc once, and the command line only of
// a process it has not listed before. Process handles hold a pidfd where the
// kernel has them, and only an id listed by the latest snapshot opens, while
// it still names the process that was listed. Refusals of the operating
// system are returned as failures, with a Win32 error code that says why.

#include "platform/ProcessSnapshot.h"
#include "platform/Records.h"
#include "platform/linux/Win32Errors.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::linux_backend {

// A process's figures as one snapshot read them: its stat, the owner of
// its stat file, and the command line read when it was first listed.
struct ProcessFigures {
    unsigned long long userTime = 0;   // clock ticks
    unsigned long long systemTime = 0; // clock ticks
    unsigned long long startTime = 0;  // clock ticks after boot
    unsigned long long residentPages = 0;
    unsigned owner = 0;
    // The arguments parted by blanks; empty for a kernel thread.
    std::shared_ptr<const std::string> commandLine;
};

// What a snapshot keeps of each process it listed, for the commands and for
// the next snapshot.
struct ListedProcess {
    unsigned long long startTime = 0; // clock ticks after boot
    std::uint64_t identity = 0;       // 0 where the kernel gives none
    std::string kernelName;
    std::string listedName;
    ProcessFigures figures;
};

// The processes of a snapshot by id.
using Listing = std::unordered_map<int, ListedProcess>;

class LinuxProcesses {
public:
    LinuxProcesses();
    LinuxProcesses(const LinuxProcesses&) = delete;
    LinuxProcesses& operator=(const LinuxProcesses&) = delete;
    ~LinuxProcesses();

    // Reads, in the background, what the first snapshot would read of every
    // running process besides its stat, so that the first snapshot costs no
    // more than later ones. The first snapshot waits for it; no command
    // learns of a process from it.
    void PrepareFirstSnapshot();

    HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
    BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry);
    BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry);
    HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
    BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode);
    BOOL TerminateProcess(HANDLE process, UINT exitCode);
    BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
    BOOL CloseHandle(HANDLE handle);
    DWORD GetLastError() const { return m_lastError; }

    // The process-figure calls answer from what the latest snapshot read
    // when the handle was opened: no file is read for them.
    BOOL GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel, FILETIME& user);
    BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size);
    BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE& token);
    BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, TOKEN_USER& information,
                             DWORD size, DWORD& returnedSize);
    BOOL QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size);

private:
    struct ProcessHandle {
        int processId = 0;
        int pidfd = -1; // -1 where the kernel has no pidfd_open
        DWORD access = 0;
    };

    // The handle's process when it was opened with the access; nullptr after
    // setting the last error otherwise.
    const ProcessHandle* processWithAccess(HANDLE process, DWORD access);
    // Keeps the error of a failed call and returns the call's failure.
    BOOL fail(DWORD error);
    BOOL failWithErrno() { return fail(Win32ErrorOf(errno)); }
    bool isAlive(const ProcessHandle& process) const;
    static bool isListedProcess(int pidfd, int processId, const ListedProcess& listed);

    HANDLE m_nextHandle = 0x1000;
    ProcessSnapshots m_snapshots;
    std::map<HANDLE, ProcessHandle> m_processes;
    // Handles with query access: the figures of their process as listed.
    std::map<HANDLE, ProcessFigures> m_queried;
    // Token handles: the user their process runs as.
    std::map<HANDLE, unsigned> m_tokens;
    // When the system started, in 100-nanosecond units since 1601, fixed
    // once so that a process's creation time reads the same every time.
    const ULONGLONG m_bootTime;
    const long m_ticksPerSecond;
    // The processes of the latest snapshot by id, to tell a listed process
    // from one that took its id after it ended.
    Listing m_listed;
    std::future<Listing> m_prepared;
    DWORD m_lastError = 0;
};

} // namespace platform::linux_backend
