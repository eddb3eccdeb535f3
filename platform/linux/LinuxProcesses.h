#pragma once
// Process snapshots and process commands on the running Linux system.
//
// A snapshot reads every process of /proc once, and the command line only of
// a process it has not listed before. Process handles hold a pidfd where the
// kernel has them, and only an id listed by the shown snapshot (the one
// whose walk began last, see ProcessSnapshots) opens, while it still names
// the process that was listed. Refusals of the operating system are
// returned as failures and never reported.
//
// Threads: CreateToolhelp32Snapshot may be called on any thread, also while
// another thread makes the other calls; those come from one thread at a
// time.

#include "platform/ProcessSnapshot.h"
#include "platform/Records.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::linux_backend {

// What a snapshot keeps of each process it listed, for the commands and for
// the next snapshot.
struct ListedProcess {
    unsigned long long startTime = 0; // clock ticks after boot
    std::uint64_t identity = 0;       // 0 where the kernel gives none
    std::string kernelName;
    std::string listedName;
};

// The processes of a snapshot by id.
using Listing = std::unordered_map<int, ListedProcess>;

class LinuxProcesses {
public:
    LinuxProcesses() = default;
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

private:
    struct ProcessHandle {
        int processId = 0;
        int pidfd = -1; // -1 where the kernel has no pidfd_open
        DWORD access = 0;
    };

    const ProcessHandle* processWithAccess(HANDLE process, DWORD access) const;
    bool isAlive(const ProcessHandle& process) const;
    static bool isListedProcess(int pidfd, int processId, const ListedProcess& listed);

    std::atomic<HANDLE> m_nextHandle = 0x1000;
    // Each snapshot keeps its processes by id, to tell a listed process from
    // one that took its id after it ended.
    ProcessSnapshots<Listing> m_snapshots;
    std::map<HANDLE, ProcessHandle> m_processes;
    // One snapshot is read at a time; what the latest one read spares the
    // next the reading of what it already knows.
    std::mutex m_reading;
    std::shared_ptr<const Listing> m_latestRead;
    std::future<Listing> m_prepared;
};

} // namespace platform::linux_backend
