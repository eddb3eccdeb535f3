// SPDX-License-Identifier: GPL-3.0-or-later
// Live tests of the Windows backend that change, or depend on, the state of
// the whole system: the computer's name, and the order in which the system
// hands out process ids. They run alone, with no other test beside them.

#include "WindowsChild.h"
#include "Wine.h"

#include "platform/windows/Win32.h"
#include "platform/windows/WindowsServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

// Inside the backend's namespace the program's types (HANDLE, DWORD) come
// before the system's, as in the backend itself.
namespace platform::windows_backend {
namespace {

// A snapshot taken and shown, as the task list shows one: its walk begins.
void TakeSnapshot(SystemServices& services)
{
    const HANDLE snapshot = services.CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    entry.dwSize = PROCESSENTRY32_SIZE;
    services.Process32First(snapshot, entry);
    services.CloseHandle(snapshot);
}

// Wine reads the computer name from the registry at each call, so there the
// test can rename the computer for a moment; Windows keeps its name until
// it restarts.
TEST(WindowsSystem, AComputerNameWithAccentsComesInUtf8WhateverTheCodePage)
{
    if (!RunsOnWine())
        GTEST_SKIP() << "only Wine lets a test rename the running computer";
    const wchar_t* activeName = L"System\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName";
    ::HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(reinterpret_cast<::HKEY>(HKEY_LOCAL_MACHINE), activeName, 0,
                              KEY_QUERY_VALUE | KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    wchar_t saved[MAX_COMPUTERNAME_LENGTH + 1] = {};
    ::DWORD savedSize = sizeof saved;
    ASSERT_EQ(::RegQueryValueExW(key, L"ComputerName", nullptr, nullptr, reinterpret_cast<::BYTE*>(saved),
                                 &savedSize),
              ERROR_SUCCESS);
    const std::u16string accented = u"JO\u00C3O-PC"; // "JOÃO-PC"
    ::RegSetValueExW(key, L"ComputerName", 0, REG_SZ, reinterpret_cast<const ::BYTE*>(accented.c_str()),
                     ::DWORD((accented.size() + 1) * 2));

    WindowsServices services;
    char buffer[64];
    DWORD size = sizeof buffer;
    const BOOL named = services.GetComputerNameA(buffer, size);
    char codePageName[64];
    ::DWORD codePageSize = sizeof codePageName;
    const bool namedInCodePage = ::GetComputerNameA(codePageName, &codePageSize);

    ::RegSetValueExW(key, L"ComputerName", 0, REG_SZ, reinterpret_cast<const ::BYTE*>(saved), savedSize);
    ::RegCloseKey(key);

    ASSERT_EQ(named, 1);
    EXPECT_EQ(std::string(buffer), "JO\xC3\x83O-PC");
    EXPECT_EQ(size, 8u) << "the length in bytes";
    // The system's own ANSI call answers in the code page, where "Ã" is
    // another byte (one in code page 1252) or a question mark.
    ASSERT_TRUE(namedInCodePage);
    if (::GetACP() != CP_UTF8) {
        EXPECT_NE(std::string(codePageName), std::string(buffer)) << "code page " << ::GetACP();
    }
}

// A thread that ends at once: its id is the one the system handed out next.
DWORD ShortLivedThreadId()
{
    DWORD id = 0;
    std::thread([&id] { id = DWORD(::GetCurrentThreadId()); }).join();
    return id;
}

// Starts a child that takes the given id, left free by a process that ended.
// Processes and threads draw their ids from one pool. Windows hands a freed
// id out again soon; Wine only once its table of ids is full, and then in
// the order the ids were freed. Short-lived threads walk that order, each
// taking the id due and freeing it again, so once one has had the wanted
// id, the id comes round again right after the id that came before it.
// Children started on the way stay alive in others, holding their ids.
std::unique_ptr<WindowsChild> ChildTakingId(DWORD id, std::vector<std::unique_ptr<WindowsChild>>& others)
{
    bool due = true; // on a system that hands freed ids out first
    std::optional<DWORD> dueAfter;
    DWORD previous = 0;
    for (int step = 0; step < 5000; ++step) {
        if (due) {
            auto child = std::make_unique<WindowsChild>(1);
            if (child->id() == id)
                return child;
            others.push_back(std::move(child));
        }
        const DWORD next = ShortLivedThreadId();
        due = next == id || next == dueAfter;
        if (next == id)
            dueAfter = previous;
        previous = next;
    }
    return nullptr;
}

TEST(WindowsProcesses, AnIdWhoseProcessWasReplacedIsRefused)
{
    WindowsServices services;
    auto listed = std::make_unique<WindowsChild>(1);
    const DWORD id = listed->id();
    TakeSnapshot(services);
    listed.reset();

    std::vector<std::unique_ptr<WindowsChild>> others;
    const std::unique_ptr<WindowsChild> replacement = ChildTakingId(id, others);
    ASSERT_TRUE(replacement) << "no new process took id " << id;

    EXPECT_EQ(services.OpenProcess(PROCESS_TERMINATE, 0, id), 0);
    EXPECT_TRUE(replacement->isRunning());

    // Once listed itself, the new process opens.
    TakeSnapshot(services);
    const HANDLE opened = services.OpenProcess(PROCESS_TERMINATE, 0, id);
    ASSERT_NE(opened, 0);
    EXPECT_EQ(services.TerminateProcess(opened, 3), 1);
    services.CloseHandle(opened);
    EXPECT_EQ(replacement->waitForExit(5s), 3u);
}

} // namespace
} // namespace platform::windows_backend
