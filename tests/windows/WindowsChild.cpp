// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowsChild.h"

#include "platform/windows/Win32.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Gives 0 for an id that is not in the list, which the constructor reads as a child that is not
// ready yet.
int ThreadsOf(std::uint32_t processId)
{
    int threads = 0;
    ::HANDLE list = ::CreateToolhelp32Snapshot(platform::TH32CS_SNAPPROCESS, 0);
    ::PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(list, &entry); more; more = ::Process32NextW(list, &entry))
        if (entry.th32ProcessID == processId)
            threads = int(entry.cntThreads);
    ::CloseHandle(list);
    return threads;
}

} // namespace

std::wstring WindowsChild::programPath(const std::wstring& fileName)
{
    std::wstring path(32768, L'\0');
    // The call returns the length without the NUL, so this trims the path to its text. The last
    // separator is kept below; with none, npos + 1 is 0 and the file name stands alone.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), ::DWORD(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

WindowsChild::WindowsChild(int threads, const std::wstring& program, const std::wstring& work)
{
    // The quotes keep a program path with spaces together as one argument.
    m_commandLine = L"\"" + program + L"\" " + std::to_wstring(threads);
    if (!work.empty())
        m_commandLine += L" " + work;
    // The system may write into the command line it is given.
    std::wstring commandLine = m_commandLine;
    ::STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started))
        throw std::runtime_error("cannot start the test child, error " + std::to_string(::GetLastError()));
    ::CloseHandle(started.hThread);
    // The process handle stays open until the destructor, and while it is open the system does not
    // give the child's id to another process.
    m_process = started.hProcess;
    m_id = started.dwProcessId;
    // Polls at most 500 times, 10 ms apart, so about five seconds, and then returns in either
    // case.
    for (int wait = 0; wait < 500 && ThreadsOf(m_id) < threads; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

WindowsChild::~WindowsChild()
{
    end();
    ::CloseHandle(m_process);
}

std::optional<std::uint32_t> WindowsChild::waitForExit(std::chrono::milliseconds timeout)
{
    if (::WaitForSingleObject(m_process, ::DWORD(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    ::DWORD code = 0;
    ::GetExitCodeProcess(m_process, &code);
    return code;
}

void WindowsChild::end()
{
    // A child that has already ended keeps its own exit code.
    if (isRunning()) {
        ::TerminateProcess(m_process, 1);
        // TerminateProcess returns before the process is gone, so callers that expect it ended
        // depend on this wait.
        waitForExit(std::chrono::seconds(10));
    }
}

std::uint32_t WindowsChild::priorityClass() const
{
    return ::GetPriorityClass(m_process);
}
