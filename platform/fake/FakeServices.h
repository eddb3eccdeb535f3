// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scriptable stand-in for the operating system. Tests set the values each
// call returns and read back every call that was made, with its arguments, as
// one line of text such as "OpenProcess(1, 0, 4242)".
//
// Threads: as the real backends, the calls may come from two threads at
// once (the task list's worker walks its snapshot and asks for its
// processes' figures while the window's thread runs commands); each thread
// is answered from the snapshot it walked last and keeps its own last error.
// A test scripts the fake and reads what happened while no snapshot is being
// taken or read.

#include "platform/ProcessSnapshot.h"
#include "platform/SystemServices.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct FakeRegistryValue {
    DWORD type = REG_SZ;
    std::vector<BYTE> data;
};

// What the process-figure calls answer for one process.
struct FakeProcessFigures {
    ULONGLONG creation = 0; // 100-nanosecond units, as FILETIME counts
    ULONGLONG kernel = 0;
    ULONGLONG user = 0;
    ULONGLONG workingSet = 0; // bytes
    std::string owner;        // a SID as text ("S-1-5-18"); empty: no token
    std::string imageName;    // UTF-8; empty: the call fails
};

struct FakeCpuTimes {
    ULONGLONG idle = 0;
    ULONGLONG kernel = 0;
    ULONGLONG user = 0;
};

class FakeServices final : public SystemServices {
public:
    // ---- script --------------------------------------------------------
    MEMORYSTATUS memoryStatus;
    // Each GetSystemTimes takes the next sample; the last one repeats.
    std::deque<FakeCpuTimes> cpuTimes;
    bool systemTimesFail = false;

    std::vector<PROCESSENTRY32> processes;
    bool snapshotFails = false;
    std::set<DWORD> refusedProcessIds; // OpenProcess fails for these
    std::set<DWORD> refusedCommandIds; // they open, but TerminateProcess and SetPriorityClass fail
    DWORD refusalError = ERROR_ACCESS_DENIED; // what GetLastError gives after either refusal
    DWORD exitCodeToReport = 259;       // given to a query with query access

    // The figures of each process by id; a process without any fails every
    // figure call, as does one the latest snapshot did not list.
    std::map<DWORD, FakeProcessFigures> figures;
    // Account names by SID text; a SID not listed names no account.
    std::map<std::string, std::string> accounts;
    // Each GetTickCount64 takes the next value; the last one repeats.
    std::deque<ULONGLONG> tickCounts;

    std::optional<std::string> computerName = std::string("FAKEHOST");
    std::optional<std::string> userName = std::string("fakeuser");
    std::optional<OSVERSIONINFOEX> version;

    // What the desktop is like: false as on weston, where a window draws its own title bar.
    bool desktopDrawsTitleBars = true;

    // Registry keys by path (any case, "" is the root), then values by name.
    std::map<std::string, std::map<std::string, FakeRegistryValue>> registry;

    // ---- what happened -------------------------------------------------
    std::vector<std::string> calls;
    // Called with each call's line as it is made, before it returns, on the
    // thread that made the call; lets a test look at the program's state at
    // that moment.
    std::function<void(const std::string&)> onCall;
    std::vector<DWORD> terminatedIds;
    std::map<DWORD, DWORD> priorityClasses; // process id -> last class set

    // Helpers for scripting.
    static PROCESSENTRY32 process(DWORD id, const std::string& exeFile, LONG basePriority,
                                  DWORD threads);
    void setRegistryText(const std::string& keyPath, const std::string& name, const std::string& text);
    void setRegistryBytes(const std::string& keyPath, const std::string& name, DWORD type,
                          std::vector<BYTE> data);
    // The calls whose line starts with name followed by "(".
    std::vector<std::string> callsTo(const std::string& name) const;
    int openHandleCount() const;

    // ---- SystemServices ------------------------------------------------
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
    struct ProcessHandle {
        DWORD processId = 0;
        DWORD access = 0;
    };

    HANDLE newHandle();
    bool closeOpenHandle(HANDLE handle);
    // The process a handle opened with the access, or nullptr after setting
    // the last error as the system does.
    const ProcessHandle* processWithAccess(HANDLE process, DWORD access);
    BOOL fail(DWORD error);
    void record(std::string line);
    static BOOL writeName(const std::optional<std::string>& name, char* buffer, DWORD& size);
    // The figures of the process a handle with query access names, while
    // the latest snapshot lists it.
    const FakeProcessFigures* queriedProcess(HANDLE process);

    // Guards the calls' log and the handle tables.
    mutable std::mutex mutex;
    std::atomic<HANDLE> nextHandle = 100;
    // Each snapshot with the ids it listed; the shown one answers the
    // queries of process figures.
    ProcessSnapshots<std::set<DWORD>> snapshots;
    std::map<HANDLE, ProcessHandle> processHandles;
    std::map<HANDLE, std::string> tokens; // handle -> its user's SID text
    std::map<HKEY, std::string> openKeys; // handle -> lower-case key path
    std::set<HANDLE> openHandles;
};

} // namespace platform
