// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/WindowsProcesses.h"

#include "platform/windows/BasePriority.h"
#include "platform/windows/NtProcessList.h"
#include "platform/windows/Utf16Text.h"
#include "platform/windows/Win32.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::windows_backend {

namespace {

// The error of the calling thread's last failed call.
thread_local DWORD lastErrorOfThread = 0;

// What a snapshot learns of a process by opening it: nothing for the idle
// process and for those the user may not query.
struct ProcessFacts {
    std::optional<LONG> basePriority;
    ULONGLONG creationTime = 0;
};

std::optional<ULONGLONG> CreationTime(::HANDLE process)
{
    ::FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user))
        return std::nullopt;
    return Ticks(created);
}

ProcessFacts AskProcess(DWORD processId)
{
    ProcessFacts facts;
    if (processId == 0)
        return facts;
    ::HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return facts;
    facts.basePriority = BasePriorityOfClass(::GetPriorityClass(process));
    facts.creationTime = CreationTime(process).value_or(0);
    ::CloseHandle(process);
    return facts;
}

// The processes as toolhelp lists them, for a system whose ntdll has no
// process list to give: without their figures, which the figure calls then
// ask of each process.
std::optional<std::vector<NtProcess>> ReadToolhelpList()
{
    ::HANDLE list = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (list == reinterpret_cast<::HANDLE>(INVALID_HANDLE_VALUE))
        return std::nullopt;
    std::vector<NtProcess> processes;
    ::PROCESSENTRY32W system{};
    system.dwSize = sizeof system;
    for (BOOL more = ::Process32FirstW(list, &system); more; more = ::Process32NextW(list, &system)) {
        NtProcess& process = processes.emplace_back();
        process.processId = system.th32ProcessID;
        process.parentId = system.th32ParentProcessID;
        process.threads = system.cntThreads;
        process.basePriority = system.pcPriClassBase;
        process.imageName = Utf16View(system.szExeFile);
    }
    ::CloseHandle(list);
    return processes;
}

PROCESSENTRY32 ConvertedEntry(const NtProcess& process, const ProcessFacts& facts)
{
    PROCESSENTRY32 entry;
    entry.dwSize = PROCESSENTRY32_SIZE;
    entry.th32ProcessID = process.processId;
    entry.cntThreads = process.threads;
    entry.th32ParentProcessID = process.parentId;
    // The list's own figure is the base priority too on Windows, but Wine
    // fills it with a class number of its own (1 to 6), so the class the
    // process reports comes first.
    entry.pcPriClassBase = facts.basePriority.value_or(process.basePriority);
    // The idle process has no name of its own in the system's list.
    if (process.processId == 0 && process.imageName.empty())
        CopyToField("[System Process]", entry.szExeFile);
    else
        CopyToField(Utf8FromUtf16(process.imageName), entry.szExeFile);
    return entry;
}

} // namespace

WindowsProcesses::~WindowsProcesses()
{
    for (const auto& [handle, process] : m_processes)
        ::CloseHandle(process.system);
    for (const auto& [handle, token] : m_tokens)
        ::CloseHandle(token);
}

HANDLE WindowsProcesses::CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
    if (flags != TH32CS_SNAPPROCESS)
        return INVALID_HANDLE_VALUE;
    std::optional<std::vector<NtProcess>> processes = ReadNtProcessList();
    const bool withFigures = processes.has_value();
    if (!processes)
        processes = ReadToolhelpList();
    if (!processes)
        return INVALID_HANDLE_VALUE;
    // Taken after the system's list: every process it lists had been
    // created by then.
    ::FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);

    ProcessSnapshot snapshot;
    auto listing = std::make_shared<Listing>();
    listing->snapshotTime = Ticks(now);
    for (const NtProcess& process : *processes) {
        const ProcessFacts facts = AskProcess(process.processId);
        snapshot.entries.push_back(ConvertedEntry(process, facts));
        listing->creationTimes[process.processId] = facts.creationTime;
        if (withFigures)
            listing->figures[process.processId] = process.figures;
    }

    const HANDLE handle = m_nextHandle++;
    m_snapshots.Open(handle, std::move(snapshot), std::move(listing));
    return handle;
}

BOOL WindowsProcesses::Process32First(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_snapshots.Walk(snapshot, entry, true);
}

BOOL WindowsProcesses::Process32Next(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_snapshots.Walk(snapshot, entry, false);
}

bool WindowsProcesses::isListedProcess(SystemHandle process, DWORD processId, const Listing& shown)
{
    const auto listed = shown.creationTimes.find(processId);
    if (listed == shown.creationTimes.end())
        return false;
    // An ended process is refused as well, though a handle elsewhere may
    // keep it, and its id, in the system's list. Its exit code cannot tell,
    // since a process may end with the code that means "still active".
    if (::WaitForSingleObject(process, 0) != WAIT_TIMEOUT)
        return false;
    const std::optional<ULONGLONG> created = CreationTime(process);
    if (!created)
        return false;
    // Where the snapshot could not ask the process itself, any process
    // created after the snapshot cannot be the one it listed.
    return listed->second != 0 ? *created == listed->second : *created <= shown.snapshotTime;
}

HANDLE WindowsProcesses::OpenProcess(DWORD access, BOOL, DWORD processId)
{
    const std::lock_guard lock(m_calls);
    // Id 0 is the idle process, which no command may reach. An id the
    // shown snapshot did not list fails as the system fails an id of no
    // process.
    const std::shared_ptr<const Listing> shown = m_snapshots.Shown();
    if (processId == 0 || !shown || !shown->creationTimes.count(processId))
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    // The creation time is read through the handle that the command will
    // use, so that it names the process checked and not one that takes the
    // id meanwhile; the handle kept is a copy with only the access asked.
    ::HANDLE checked = ::OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId);
    if (!checked)
        return failWithSystemError();
    ::HANDLE process = nullptr;
    bool kept = false;
    if (!isListedProcess(checked, processId, *shown))
        fail(DWORD(ERROR_INVALID_PARAMETER));
    else if (!::DuplicateHandle(::GetCurrentProcess(), checked, ::GetCurrentProcess(), &process, access, FALSE, 0))
        failWithSystemError();
    else
        kept = true;
    ::CloseHandle(checked);
    if (!kept)
        return 0;
    const HANDLE handle = m_nextHandle++;
    OpenProcessHandle& opened = m_processes[handle];
    opened.system = process;
    if (const auto listed = shown->figures.find(processId); listed != shown->figures.end())
        opened.listed = listed->second;
    return handle;
}

BOOL WindowsProcesses::fail(DWORD error)
{
    lastErrorOfThread = error;
    return 0;
}

DWORD WindowsProcesses::GetLastError() const
{
    return lastErrorOfThread;
}

BOOL WindowsProcesses::failWithSystemError()
{
    return fail(::GetLastError());
}

const WindowsProcesses::OpenProcessHandle* WindowsProcesses::openProcess(HANDLE process)
{
    const auto found = m_processes.find(process);
    if (found == m_processes.end()) {
        fail(DWORD(ERROR_INVALID_HANDLE));
        return nullptr;
    }
    return &found->second;
}

WindowsProcesses::SystemHandle WindowsProcesses::systemProcess(HANDLE process)
{
    const OpenProcessHandle* opened = openProcess(process);
    return opened ? opened->system : nullptr;
}

BOOL WindowsProcesses::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    const std::lock_guard lock(m_calls);
    ::DWORD code = 0;
    const SystemHandle opened = systemProcess(process);
    if (!opened)
        return 0;
    if (!::GetExitCodeProcess(opened, &code))
        return failWithSystemError();
    exitCode = code;
    return 1;
}

BOOL WindowsProcesses::TerminateProcess(HANDLE process, UINT exitCode)
{
    const std::lock_guard lock(m_calls);
    const SystemHandle opened = systemProcess(process);
    if (!opened)
        return 0;
    return ::TerminateProcess(opened, exitCode) ? 1 : failWithSystemError();
}

BOOL WindowsProcesses::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    const std::lock_guard lock(m_calls);
    const SystemHandle opened = systemProcess(process);
    if (!opened)
        return 0;
    return ::SetPriorityClass(opened, priorityClass) ? 1 : failWithSystemError();
}

BOOL WindowsProcesses::CloseHandle(HANDLE handle)
{
    const std::lock_guard lock(m_calls);
    if (m_snapshots.Close(handle))
        return 1;
    if (const auto token = m_tokens.find(handle); token != m_tokens.end()) {
        ::CloseHandle(token->second);
        m_tokens.erase(token);
        return 1;
    }
    const auto found = m_processes.find(handle);
    if (found == m_processes.end())
        return 0;
    ::CloseHandle(found->second.system);
    m_processes.erase(found);
    return 1;
}

BOOL WindowsProcesses::GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                                       FILETIME& user)
{
    const std::lock_guard lock(m_calls);
    const OpenProcessHandle* opened = openProcess(process);
    if (!opened)
        return 0;
    if (opened->listed) {
        // The listed process runs: the list names only processes that do.
        creation.ticks = opened->listed->creationTime;
        exit.ticks = 0;
        kernel.ticks = opened->listed->kernelTime;
        user.ticks = opened->listed->userTime;
        return 1;
    }
    ::FILETIME created{}, exited{}, inKernel{}, inUser{};
    if (!::GetProcessTimes(opened->system, &created, &exited, &inKernel, &inUser))
        return failWithSystemError();
    creation.ticks = Ticks(created);
    exit.ticks = Ticks(exited);
    kernel.ticks = Ticks(inKernel);
    user.ticks = Ticks(inUser);
    return 1;
}

BOOL WindowsProcesses::GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size)
{
    const std::lock_guard lock(m_calls);
    const OpenProcessHandle* opened = openProcess(process);
    if (!opened)
        return 0;
    if (size < PROCESS_MEMORY_COUNTERS_SIZE)
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    if (opened->listed) {
        counters = opened->listed->memory;
        return 1;
    }
    ::PROCESS_MEMORY_COUNTERS system{};
    if (!::K32GetProcessMemoryInfo(opened->system, &system, sizeof system))
        return failWithSystemError();
    counters = MemoryCountersOf(system);
    return 1;
}

BOOL WindowsProcesses::OpenProcessToken(HANDLE process, DWORD access, HANDLE& token)
{
    const std::lock_guard lock(m_calls);
    // Only to read the token: no other right reaches it through the program.
    ::HANDLE system = nullptr;
    const SystemHandle opened = systemProcess(process);
    if (!opened)
        return 0;
    if (access != TOKEN_QUERY)
        return fail(DWORD(ERROR_ACCESS_DENIED));
    if (!::OpenProcessToken(opened, TOKEN_QUERY, &system))
        return failWithSystemError();
    token = m_nextHandle++;
    m_tokens.emplace(token, system);
    return 1;
}

BOOL WindowsProcesses::GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                                           TOKEN_USER& information, DWORD size, DWORD& returnedSize)
{
    const std::lock_guard lock(m_calls);
    const auto found = m_tokens.find(token);
    if (found == m_tokens.end())
        return fail(DWORD(ERROR_INVALID_HANDLE));
    if (informationClass != TokenUser)
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    if (size < TOKEN_USER_SIZE) {
        returnedSize = TOKEN_USER_SIZE;
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    }
    // The system's record points into the buffer it is written in.
    alignas(::TOKEN_USER) ::BYTE buffer[sizeof(::TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    ::DWORD written = 0;
    if (!::GetTokenInformation(found->second, ::TokenUser, buffer, sizeof buffer, &written))
        return failWithSystemError();
    const auto* user = reinterpret_cast<const ::TOKEN_USER*>(buffer);
    const ::PSID sid = user->User.Sid;
    if (!::IsValidSid(sid) || ::GetLengthSid(sid) > sizeof(SID))
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    information = TOKEN_USER{};
    std::memcpy(&information.User.Sid, sid, ::GetLengthSid(sid));
    information.User.Attributes = user->User.Attributes;
    returnedSize = TOKEN_USER_SIZE;
    return 1;
}

BOOL WindowsProcesses::QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size)
{
    const std::lock_guard lock(m_calls);
    // Asked into a buffer of our own, so that a failure leaves the caller's alone.
    const SystemHandle opened = systemProcess(process);
    if (!opened)
        return 0;
    if (flags != 0)
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    if (size == 0)
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    // The whole command line where the system gives it, as much of it as
    // the list shows, and the program's path where it does not.
    std::u16string text;
    if (const std::optional<std::u16string> commandLine = ReadCommandLine(opened)) {
        text = CutWithEllipsis(*commandLine, COMMAND_LINE_KEPT_LENGTH);
    } else {
        std::wstring path(size, L'\0');
        ::DWORD length = size;
        if (!::QueryFullProcessImageNameW(opened, 0, path.data(), &length))
            return failWithSystemError();
        text.assign(Utf16View(path.data(), std::min<std::size_t>(length, size)));
    }
    if (text.size() >= size)
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    std::copy(text.begin(), text.end(), exeName);
    exeName[text.size()] = u'\0';
    size = DWORD(text.size());
    return 1;
}

} // namespace platform::windows_backend
