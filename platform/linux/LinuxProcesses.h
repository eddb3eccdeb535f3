// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Process snapshots and process commands on the running Linux system.
//
// A snapshot reads every process of /proc once, and the command line only of
// a process it has not listed before, keeping of it only the start that the
// window shows. Each listed process is held by a pidfd,
// opened when a snapshot first lists it and kept while snapshots list it, and
// the commands reach the process only through that pidfd: a process that
// took the id of a listed one after it ended, even within the same clock
// tick, is never reached. A process whose pidfd could not be kept is listed
// but refused, and so is every process of a /proc that does not list the
// program's own ids (see ListsOwnIds). The commands reach only what the
// shown snapshot listed: the one whose walk the calling thread began last
// (see ProcessSnapshots), so that a snapshot taken and read on a worker
// thread changes nothing for them until the task list shows it.
// Refusals of the operating system are returned as failures, with a Win32
// error code that says why.
//
// Threads: CreateToolhelp32Snapshot may be called on any thread, also while
// another thread makes the other calls, and so may the others: the task
// list's worker walks the snapshot it took and reads its processes' figures
// while the window's thread carries out commands. Each thread's calls answer
// to the snapshot that thread walked last, and GetLastError is the calling
// thread's, as the system's is.

#include "platform/ProcessSnapshot.h"
#include "platform/Records.h"
#include "platform/linux/Pidfd.h"
#include "platform/linux/ThreadPriorities.h"
#include "platform/linux/Win32Errors.h"

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::linux_backend {

// Who a listed process is: the pidfd that holds it, and what a snapshot read
// of the program it runs when it first listed it, or first saw it run
// another program. Nothing of it changes while the process runs that program,
// so the listings of every snapshot since share it.
struct ProcessIdentity {
    // Shared with the identity of the program the process ran before, where
    // a snapshot listed that one; none where it could not be kept.
    std::shared_ptr<const Pidfd> pidfd;
    bool held() const { return pidfd && pidfd->isOpen(); }
    // Listed from a /proc of another pid namespace than the program's (one
    // started under unshare without a /proc of its own, a container's /proc
    // seen from outside): its id names another process, or none, where the
    // program's calls take it, so no pidfd is opened on it.
    bool idOfAnotherNamespace = false;
    // Listed while it had no command line: between the moment exec gives a
    // process its new name and the moment it sets up its arguments, or for
    // good. The next snapshot reads its name again.
    bool unnamedByCommandLine = false;
    std::string kernelName;
    std::string listedName;
    // The arguments parted by blanks, cut to COMMAND_LINE_KEPT_LENGTH code
    // units of UTF-16 as QueryFullProcessImageNameW hands it on, but kept in
    // UTF-8, half the bytes of most command lines; empty for a kernel thread.
    std::string commandLine;
};

// A process's figures as one snapshot read them: its stat (what its entry
// shows, and what the process-figure calls answer) and the owner of its stat
// file.
struct ProcessFigures {
    long parentId = 0;
    long threads = 0;
    LONG basePriority = 0;
    unsigned owner = 0;
    unsigned long long userTime = 0;   // clock ticks
    unsigned long long systemTime = 0; // clock ticks
    unsigned long long startTime = 0;  // clock ticks after boot
    unsigned long long residentPages = 0;
};

// What a snapshot keeps of each process it listed, for the commands and for
// the next snapshot. Here and above, the fields stand in an order that
// leaves no padding between them: a listing holds thousands. A process is the same as the one listed before under its
// id while the pidfd opened then has not seen it end.
struct ListedProcess {
    int processId = 0;
    std::shared_ptr<const ProcessIdentity> identity;
    ProcessFigures figures;
};

// The processes of a snapshot, in increasing order of id.
struct Listing {
    std::vector<ListedProcess> processes;
    // The process listed under the id; nullptr when none is.
    const ListedProcess* find(int processId) const;
};

// The pidfds of the running kernel, or those of a kernel before Linux 6.9,
// which has no pidfds of single threads, to test that path on a newer one.
enum class KernelPidfds { AsTheKernelHas, BeforeLinux6_9 };

class LinuxProcesses {
public:
    explicit LinuxProcesses(KernelPidfds kernel = KernelPidfds::AsTheKernelHas);
    LinuxProcesses(const LinuxProcesses&) = delete;
    LinuxProcesses& operator=(const LinuxProcesses&) = delete;

    // Reads, on a thread of its own, every running process as a snapshot
    // does, while the toolkit starts; first, if given, runs on that thread
    // before (the start-up's other work, which then needs no thread of its
    // own). The first snapshot waits for it and then reads only the
    // processes that started since, or ended: a process that still runs
    // shows what was read of it here, some tens of milliseconds earlier, and
    // the next snapshot reads it again. No command learns of a process from
    // it.
    void PrepareFirstSnapshot(std::function<void()> first = {});

    HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
    BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry);
    BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry);
    HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
    BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode);
    BOOL TerminateProcess(HANDLE process, UINT exitCode);
    BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
    BOOL CloseHandle(HANDLE handle);
    DWORD GetLastError() const;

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
        Pidfd pidfd; // a second pidfd of the listed process
        DWORD access = 0;
    };

    // The handle's process when it was opened with the access; nullptr after
    // setting the last error otherwise.
    const ProcessHandle* processWithAccess(HANDLE process, DWORD access);
    // The process a handle was opened on to query it, as listed; nullptr
    // after setting the last error for any other handle.
    const ListedProcess* queriedProcess(HANDLE process);
    // Keeps the error of a failed call and returns the call's failure.
    BOOL fail(DWORD error);
    BOOL failWithErrno() { return fail(Win32ErrorOf(errno)); }

    ThreadPins m_threadPins;
    std::atomic<HANDLE> m_nextHandle = 0x1000;
    // Each snapshot keeps its processes by id, to tell a listed process from
    // one that took its id after it ended.
    ProcessSnapshots<Listing> m_snapshots;
    std::map<HANDLE, ProcessHandle> m_processes;
    // One snapshot is read at a time; what the latest one read spares the
    // next the reading of what it already knows.
    std::mutex m_reading;
    std::shared_ptr<const Listing> m_latestRead;
    // Handles with query access: their process as listed.
    std::map<HANDLE, ListedProcess> m_queried;
    // Token handles: the user their process runs as.
    std::map<HANDLE, unsigned> m_tokens;
    // When the system started, in 100-nanosecond units since 1601, fixed
    // once so that a process's creation time reads the same every time.
    const ULONGLONG m_bootTime;
    const long m_ticksPerSecond;
    std::future<Listing> m_prepared;
    // Held by every call but the snapshot's own: they share the tables of
    // handles above.
    std::mutex m_calls;
};

} // namespace platform::linux_backend
