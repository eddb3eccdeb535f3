// SPDX-License-Identifier: GPL-3.0-or-later
// The process calls of the Windows backend on the running system, on child
// processes the tests start and end themselves.

#include "WindowsChild.h"

#include "platform/windows/Win32.h"
#include "platform/windows/WindowsServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// Inside the backend's namespace the program's types (HANDLE, DWORD) come
// before the system's, as in the backend itself.
namespace platform::windows_backend {
namespace {

// The system reports this in place of an exit code while a process still runs.
constexpr DWORD StillActive = 259;

// Walking the list also decides what OpenProcess accepts, since it opens only ids from the
// snapshot last walked. Several tests therefore call this and drop the result.
std::vector<PROCESSENTRY32> Snapshot(SystemServices& services)
{
    std::vector<PROCESSENTRY32> entries;
    const HANDLE snapshot = services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    entry.dwSize = PROCESSENTRY32_SIZE;
    for (BOOL more = services.Process32First(snapshot, entry); more; more = services.Process32Next(snapshot, entry))
        entries.push_back(entry);
    services.CloseHandle(snapshot);
    return entries;
}

// Takes a new snapshot on each call, so the answer is current, and the set of processes that may
// be opened is renewed with it.
std::optional<PROCESSENTRY32> Listed(SystemServices& services, DWORD processId)
{
    for (const PROCESSENTRY32& entry : Snapshot(services))
        if (entry.th32ProcessID == processId)
            return entry;
    return std::nullopt;
}

TEST(WindowsProcesses, AChildIsListedWithItsIdNameThreadsParentAndPriority)
{
    WindowsServices services;
    WindowsChild child(4);
    const std::optional<PROCESSENTRY32> entry = Listed(services, child.id());
    ASSERT_TRUE(entry);
    EXPECT_STREQ(entry->szExeFile, "windows_test_child.exe");
    EXPECT_EQ(entry->cntThreads, 4u);
    EXPECT_EQ(entry->th32ParentProcessID, ::GetCurrentProcessId());
    EXPECT_EQ(entry->pcPriClassBase, 8) << "a child starts in the normal class";
    EXPECT_EQ(entry->dwSize, PROCESSENTRY32_SIZE);
}

TEST(WindowsProcesses, AProgramNameWithAccentsIsListedInUtf8)
{
    const std::wstring program = WindowsChild::programPath(L"filho-a\u00E7\u00E3o.exe"); // "filho-ação.exe"
    // FALSE lets the copy replace a file of that name that is already there.
    ASSERT_TRUE(::CopyFileW(WindowsChild::programPath().c_str(), program.c_str(), FALSE));
    {
        // The inner block ends the child before the file is deleted, because Windows does not
        // delete the program file of a running process.
        WindowsServices services;
        WindowsChild child(1, program);
        const std::optional<PROCESSENTRY32> entry = Listed(services, child.id());
        ASSERT_TRUE(entry);
        EXPECT_STREQ(entry->szExeFile, "filho-a\xC3\xA7\xC3\xA3o.exe");
    }
    ::DeleteFileW(program.c_str());
}

TEST(WindowsProcesses, AWalkNeedsTheRecordSizeAndALiveSnapshot)
{
    WindowsServices services;
    const HANDLE snapshot = services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snapshot, 0);
    ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32 entry;
    // Even sizeof(PROCESSENTRY32) is refused: the field must hold PROCESSENTRY32_SIZE, which is
    // not the size of the program's own structure.
    for (const DWORD size : {DWORD(0), DWORD(304), DWORD(sizeof(PROCESSENTRY32))}) {
        entry.dwSize = size;
        EXPECT_EQ(services.Process32First(snapshot, entry), 0) << size;
        EXPECT_EQ(entry.th32ProcessID, 0u) << "the record is left alone";
    }
    entry.dwSize = PROCESSENTRY32_SIZE;
    EXPECT_EQ(services.Process32First(snapshot, entry), 1);
    EXPECT_EQ(services.CloseHandle(snapshot), 1);
    // The record still has the right size here, so only the closed handle can make this call fail.
    EXPECT_EQ(services.Process32Next(snapshot, entry), 0) << "a closed snapshot";
    EXPECT_EQ(services.CloseHandle(snapshot), 0);
    EXPECT_EQ(services.CreateToolhelp32Snapshot(0x8 /* modules */, 0), INVALID_HANDLE_VALUE);
}

TEST(WindowsProcesses, APrioritySetReadsBack)
{
    WindowsServices services;
    WindowsChild child(2);
    Snapshot(services);
    // The child starts in the normal class, so normal comes last; as the first step it would pass
    // even if nothing had been set.
    const std::pair<DWORD, LONG> classes[] = {
        {IDLE_PRIORITY_CLASS, 4}, {HIGH_PRIORITY_CLASS, 13}, {NORMAL_PRIORITY_CLASS, 8}};
    for (const auto& [priorityClass, basePriority] : classes) {
        const HANDLE process = services.OpenProcess(PROCESS_SET_INFORMATION, 0, child.id());
        ASSERT_NE(process, 0);
        EXPECT_EQ(services.SetPriorityClass(process, priorityClass), 1);
        EXPECT_EQ(services.CloseHandle(process), 1);
        // Read through the child's own handle straight from the system, so the backend does not
        // confirm its own answer.
        EXPECT_EQ(child.priorityClass(), priorityClass);
        // The new snapshot is needed to see the changed base priority, as an old one keeps the
        // figures from when it was taken.
        const std::optional<PROCESSENTRY32> entry = Listed(services, child.id());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->pcPriClassBase, basePriority) << priorityClass;
    }
}

TEST(WindowsProcesses, EndingAChildGivesTheExitCodeAsked)
{
    WindowsServices services;
    WindowsChild child(1);
    Snapshot(services);
    const HANDLE process = services.OpenProcess(PROCESS_TERMINATE, 0, child.id());
    ASSERT_NE(process, 0);
    // 42 differs from the 1 that WindowsChild::end() gives, so the code read below can only come
    // from this call.
    EXPECT_EQ(services.TerminateProcess(process, 42), 1);
    EXPECT_EQ(child.waitForExit(5s), 42u);
    services.CloseHandle(process);
    // The child object still holds its handle to the ended process, and that alone must not keep
    // it in the list.
    EXPECT_FALSE(Listed(services, child.id()));
}

TEST(WindowsProcesses, AHandleAllowsOnlyTheAccessAsked)
{
    WindowsServices services;
    WindowsChild child(1);
    Snapshot(services);

    const HANDLE terminateOnly = services.OpenProcess(PROCESS_TERMINATE, 0, child.id());
    ASSERT_NE(terminateOnly, 0);
    // A marker value: it shows below that a refused call does not touch the output.
    DWORD exitCode = 7;
    EXPECT_EQ(services.GetExitCodeProcess(terminateOnly, exitCode), 0);
    EXPECT_EQ(exitCode, 7u) << "written only on success";
    EXPECT_EQ(services.GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(services.SetPriorityClass(terminateOnly, IDLE_PRIORITY_CLASS), 0);
    // The return value alone would not prove that the class stayed as it was, so the system is
    // asked.
    EXPECT_EQ(child.priorityClass(), NORMAL_PRIORITY_CLASS);
    EXPECT_EQ(services.CloseHandle(terminateOnly), 1);
    EXPECT_EQ(services.CloseHandle(terminateOnly), 0);
    EXPECT_EQ(services.TerminateProcess(terminateOnly, 0), 0) << "a closed handle";
    EXPECT_EQ(services.GetLastError(), DWORD(ERROR_INVALID_HANDLE));

    const HANDLE query = services.OpenProcess(PROCESS_QUERY_INFORMATION, 0, child.id());
    ASSERT_NE(query, 0);
    EXPECT_EQ(services.GetExitCodeProcess(query, exitCode), 1);
    EXPECT_EQ(exitCode, StillActive);
    EXPECT_EQ(services.TerminateProcess(query, 0), 0) << "no terminate access";
    EXPECT_EQ(services.GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Both refused attempts to end the child, through the closed handle and through the query
    // handle, must have left it running.
    EXPECT_TRUE(child.isRunning());
    services.CloseHandle(query);
}

TEST(WindowsProcesses, OnlyAProcessTheShownSnapshotListedOpens)
{
    // The steps build on each other: no snapshot yet, one walked, a process started after it, a
    // snapshot taken but not walked, the same one walked, and a listed process that has ended.
    WindowsServices services;
    EXPECT_EQ(services.OpenProcess(PROCESS_TERMINATE, 0, 0), 0) << "the idle process";

    WindowsChild child(1);
    EXPECT_EQ(services.OpenProcess(PROCESS_TERMINATE, 0, child.id()), 0) << "before any snapshot";
    Snapshot(services);
    const HANDLE listed = services.OpenProcess(PROCESS_TERMINATE, 0, child.id());
    EXPECT_NE(listed, 0);
    services.CloseHandle(listed);

    // No Snapshot() or Listed() call may come between this start and the refusals below: walking a
    // new list would make this child openable.
    WindowsChild later(1);
    EXPECT_EQ(services.OpenProcess(PROCESS_TERMINATE, 0, later.id()), 0) << "started after the snapshot";
    EXPECT_EQ(services.GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << "as for an id of no process";
    EXPECT_TRUE(later.isRunning());

    // Taken, as on the worker thread, but not shown yet: nothing changes
    // until its walk begins.
    const HANDLE taken = services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    EXPECT_EQ(services.OpenProcess(PROCESS_TERMINATE, 0, later.id()), 0) << "listed by a snapshot not shown";
    PROCESSENTRY32 entry;
    entry.dwSize = PROCESSENTRY32_SIZE;
    // One Process32First is enough to make this the shown snapshot. The walk need not reach the
    // child's record, and closing the handle afterwards does not undo it.
    services.Process32First(taken, entry);
    services.CloseHandle(taken);
    const HANDLE shown = services.OpenProcess(PROCESS_TERMINATE, 0, later.id());
    EXPECT_NE(shown, 0) << "listed by the shown snapshot";
    services.CloseHandle(shown);

    // The id is still in the shown list, so being listed is not enough: the process must also
    // exist. The child object's open handle keeps the id from passing to another process
    // meanwhile.
    child.end();
    EXPECT_EQ(services.OpenProcess(PROCESS_TERMINATE, 0, child.id()), 0) << "listed, then ended";
    EXPECT_EQ(services.GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

} // namespace
} // namespace platform::windows_backend
