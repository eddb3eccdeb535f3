// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every operating-system call the program makes goes through this interface.
// Each call keeps the name and the contract the program's procedures rely on:
// what it writes into the caller's buffers, and what it returns on failure.
// One real backend per operating system is chosen at build time; tests use
// platform::FakeServices. Texts (names, paths, registry text data) are UTF-8
// on every platform, but in the calls whose names end in W, which take
// UTF-16 (WCHAR) as their Windows namesakes do.
//
// Threads: CreateToolhelp32Snapshot may be called on any thread, also while
// another thread makes other calls; every other call comes from the
// user-interface thread. The snapshot whose walk (Process32First) began last
// is the shown one: the process commands reach only what it listed, so a
// snapshot taken on a worker thread changes nothing for them until the task
// list walks it.

#include "platform/Records.h"

namespace platform {

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Memory ---------------------------------------------------------------
    // Fills the whole record (the length field included). Reports no failure.
    virtual void GlobalMemoryStatus(MEMORYSTATUS& status) = 0;
    // CPU time since boot summed over all processors. Kernel time includes
    // idle time. Non-zero on success; on failure the arguments are untouched.
    virtual BOOL GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user) = 0;

    // Processes ------------------------------------------------------------
    // A snapshot of all processes (flags TH32CS_SNAPPROCESS, process id 0);
    // INVALID_HANDLE_VALUE on failure.
    virtual HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId) = 0;
    // Non-zero while an entry was written into the record (whose dwSize must
    // be PROCESSENTRY32_SIZE); zero when no entry is left or the handle is bad.
    virtual BOOL Process32First(HANDLE snapshot, PROCESSENTRY32& entry) = 0;
    virtual BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32& entry) = 0;
    // A process handle with the requested access, or 0 on failure. Only a
    // process that the shown snapshot listed opens, never id 0, and never
    // another process that took a listed id after the listed one ended.
    virtual HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId) = 0;
    // Writes the exit code only on success; needs query access.
    virtual BOOL GetExitCodeProcess(HANDLE process, DWORD& exitCode) = 0;
    virtual BOOL TerminateProcess(HANDLE process, UINT exitCode) = 0;
    virtual BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) = 0;
    // Releases a snapshot or process handle; harmless on a bad one.
    virtual BOOL CloseHandle(HANDLE handle) = 0;
    // Why the last process call that failed (OpenProcess, GetExitCodeProcess,
    // TerminateProcess, SetPriorityClass, and the process-figure calls that
    // take a handle) failed, as a Win32 error code:
    // ERROR_ACCESS_DENIED when the user may not act on the process (or the
    // handle lacks the access the call needs), ERROR_INVALID_PARAMETER when
    // no listed process has the id (any more), ERROR_INVALID_HANDLE for a
    // handle that is not open. A call that succeeds leaves it as it was: read
    // it right after the failure.
    virtual DWORD GetLastError() = 0;

    // Names and version ----------------------------------------------------
    // Writes the name and its NUL at the start of the buffer and leaves every
    // character behind the NUL alone. size: the buffer's size in, the name's
    // length out. Zero on failure, with the buffer untouched.
    virtual BOOL GetComputerNameA(char* buffer, DWORD& size) = 0;
    virtual BOOL GetUserNameA(char* buffer, DWORD& size) = 0;
    // Fills the classic fields when the record's size field is
    // OSVERSIONINFO_SIZE, all of them when it is OSVERSIONINFOEX_SIZE; zero
    // otherwise.
    virtual BOOL GetVersionExA(OSVERSIONINFOEX& info) = 0;

    // Registry (read-only) -------------------------------------------------
    // Paths and value names are matched without regard to case; an empty
    // sub-key path opens the root key itself.
    virtual LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access,
                               HKEY& result) = 0;
    // ERROR_MORE_DATA when the data does not fit the caller's buffer. On
    // success writes the type, the data and its size (a text's size counts
    // its ending NUL).
    virtual LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type,
                                  BYTE* data, DWORD& size) = 0;
    // Closing key 0 is harmless.
    virtual LONG RegCloseKey(HKEY key) = 0;

    // Windows --------------------------------------------------------------
    // HWND_TOPMOST / HWND_NOTOPMOST as insertAfter change the always-on-top
    // state; with SWP_NOMOVE | SWP_NOSIZE place and size stay.
    virtual BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags) = 0;
    // Whether the desktop draws the title bars of the program's windows, as
    // Windows and every X11 window manager do. Not so on a Wayland compositor
    // that leaves them to each program (weston, mutter): Qt then draws its
    // own, with a maximise button on every window.
    virtual bool DesktopDrawsTitleBars() = 0;

    // Process figures ------------------------------------------------------
    // Milliseconds since the system started, counted on while it sleeps.
    virtual ULONGLONG GetTickCount64() = 0;
    // The calls below that take a process handle need one that OpenProcess
    // gave with PROCESS_QUERY_LIMITED_INFORMATION; they answer for the
    // process the snapshot listed. Zero on failure, with every argument
    // untouched unless said otherwise; ERROR_INVALID_HANDLE for a handle
    // without that access, ERROR_INSUFFICIENT_BUFFER for a text that does
    // not fit.
    // Creation and exit as points in time (100-nanosecond units since 1601;
    // the exit is 0 while the process runs), kernel and user time as the
    // time it has run, summed over its threads.
    virtual BOOL GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                                 FILETIME& user) = 0;
    // Fills the record when size is at least PROCESS_MEMORY_COUNTERS_SIZE.
    virtual BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size) = 0;
    // The process's token, for TOKEN_QUERY, as a handle that CloseHandle
    // releases.
    virtual BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE& token) = 0;
    // Only TokenUser is known. size: the room the caller gives; when it is
    // less than TOKEN_USER_SIZE the call fails with returnedSize set to that
    // size. On success returnedSize is the size written.
    virtual BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, TOKEN_USER& information,
                                     DWORD size, DWORD& returnedSize) = 0;
    // The account of a SID on the local system (systemName null). nameSize
    // and domainSize: the buffers' sizes in characters in; on success the
    // lengths written, without the NUL each is ended with. When either does
    // not fit, fails with both set to the sizes needed, NUL included. Fails
    // with both untouched for a SID that names no account.
    virtual BOOL LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize,
                                   WCHAR* domain, DWORD& domainSize, SID_NAME_USE& use) = 0;
    // flags 0. What the process runs, with its NUL; size: the buffer's size
    // in characters in, the length written (without the NUL) out. The whole
    // command line where the system gives it (on Linux its arguments parted
    // by blanks, on Windows 8.1 and later as the process was started), of
    // which one longer than COMMAND_LINE_KEPT_LENGTH is cut to that length
    // after a whole character and ends with "…"; the program's full path on
    // earlier Windows. Fails when it does not fit.
    virtual BOOL QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size) = 0;
};

} // namespace platform
