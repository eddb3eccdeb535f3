#include "platform/linux/LinuxProcesses.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"
#include "platform/linux/ProcessIdentity.h"
#include "platform/linux/ThreadPriorities.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/syscall.h>
#include <unistd.h>

namespace platform::linux_backend {

namespace {

// The exit code a running process reports, as STILL_ACTIVE does.
constexpr DWORD StillActive = 259;

int SendSignal(int pidfd, int processId, int signal)
{
    if (pidfd >= 0)
        return int(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
    return ::kill(processId, signal);
}

// Room for a whole stat line, and for argv[0], which is all the listing needs
// of a command line.
using ProcFileBuffer = std::array<char, 4096>;

// "<id>/<file>", relative to /proc.
const char* ProcessFilePath(std::array<char, 32>& path, long processId, std::string_view file)
{
    char* end = std::to_chars(path.data(), path.data() + 20, processId).ptr;
    *end++ = '/';
    end = std::copy(file.begin(), file.end(), end);
    *end = '\0';
    return path.data();
}

std::optional<ProcStat> ReadStat(int proc, long processId, ProcFileBuffer& buffer)
{
    std::array<char, 32> path;
    const std::optional<std::string_view> content =
        ReadProcFileOnce(proc, ProcessFilePath(path, processId, "stat"), buffer);
    if (!content)
        return std::nullopt;
    return ParseProcStat(*content);
}

} // namespace

LinuxProcesses::~LinuxProcesses()
{
    for (const auto& [handle, process] : m_processes)
        if (process.pidfd >= 0)
            ::close(process.pidfd);
}

namespace {

// What the listing keeps of a process it has not seen before, and the stat
// its row shows. The pidfd is opened first and stat and the command line are
// read after, so that all three are of the process the identity names; if
// that process ends meanwhile and its id is taken, the row shows the newer
// process under the older identity, which the commands then refuse.
std::optional<ListedProcess> FirstSighting(int proc, long processId, ProcStat& stat, ProcFileBuffer& buffer)
{
    const int pidfd = OpenPidfd(int(processId));
    if (pidfd < 0 && errno == ESRCH)
        return std::nullopt; // ended since the listing of /proc
    ListedProcess listed;
    std::optional<ProcStat> now = ReadStat(proc, processId, buffer);
    std::string_view commandLine;
    if (now && !IsKernelThread(*now)) {
        std::array<char, 32> path;
        const std::optional<std::string_view> read =
            ReadProcFileOnce(proc, ProcessFilePath(path, processId, "cmdline"), buffer);
        if (read)
            commandLine = *read;
        else
            now.reset();
    }
    if (now) {
        stat = std::move(*now);
        listed.startTime = stat.startTime;
        listed.kernelName = stat.name;
        listed.listedName = ListedName(stat.name, commandLine);
        listed.identity = pidfd >= 0 ? PidfdIdentity(pidfd) : 0;
    }
    if (pidfd >= 0)
        ::close(pidfd);
    return now ? std::optional(std::move(listed)) : std::nullopt;
}

} // namespace

namespace {

// Every process of /proc that can be read, by id, with what the listing keeps
// of it: a process of `before` that still runs the same program keeps what
// was kept, any other is read whole. Each one is also handed to `listed`
// with its stat, in the order of /proc. None when /proc cannot be opened.
template <typename Listed>
std::optional<Listing> ReadProcesses(const Listing& before, Listed&& listed)
{
    const int proc = OpenProcDirectory();
    if (proc < 0)
        return std::nullopt;
    Listing now;
    now.reserve(before.size());
    ProcFileBuffer buffer;
    for (const long processId : NumericEntries(proc)) {
        ProcStat stat;
        std::optional<ListedProcess> process;
        const auto seen = before.find(int(processId));
        if (seen != before.end()) {
            std::optional<ProcStat> current = ReadStat(proc, processId, buffer);
            if (!current)
                continue; // ended while the snapshot was taken
            stat = std::move(*current);
            // A process listed before keeps its name until it runs another
            // program, which renames it.
            if (seen->second.startTime == stat.startTime && seen->second.kernelName == stat.name)
                process = seen->second;
        }
        if (!process)
            process = FirstSighting(proc, processId, stat, buffer);
        if (!process)
            continue;
        listed(processId, stat, *process);
        now.insert_or_assign(int(processId), std::move(*process));
    }
    ::close(proc);
    return now;
}

} // namespace

void LinuxProcesses::PrepareFirstSnapshot()
{
    try {
        m_prepared = std::async(std::launch::async, [] {
            return ReadProcesses(Listing(), [](long, const ProcStat&, const ListedProcess&) {}).value_or(Listing());
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first snapshot reads everything itself.
    }
}

HANDLE LinuxProcesses::CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
    if (flags != TH32CS_SNAPPROCESS)
        return INVALID_HANDLE_VALUE;

    const std::lock_guard reading(m_reading);
    // What was prepared only spares the first snapshot its reading; the
    // commands know only what a shown snapshot listed.
    Listing prepared;
    if (m_prepared.valid())
        prepared = m_prepared.get();
    const Listing& before = m_latestRead ? *m_latestRead : prepared;

    ProcessSnapshot snapshot;
    std::optional<Listing> listing =
        ReadProcesses(before, [&snapshot](long processId, const ProcStat& stat, const ListedProcess& process) {
            PROCESSENTRY32& entry = snapshot.entries.emplace_back();
            entry.dwSize = PROCESSENTRY32_SIZE;
            entry.th32ProcessID = DWORD(processId);
            entry.th32ParentProcessID = DWORD(stat.parentId);
            entry.cntThreads = DWORD(stat.threads);
            entry.pcPriClassBase = BasePriority(stat.nice, stat.policy);
            CopyExeFile(process.listedName, entry.szExeFile);
        });
    if (!listing)
        return INVALID_HANDLE_VALUE;
    m_latestRead = std::make_shared<const Listing>(std::move(*listing));

    const HANDLE handle = m_nextHandle++;
    m_snapshots.Open(handle, std::move(snapshot), m_latestRead);
    return handle;
}

BOOL LinuxProcesses::Process32First(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_snapshots.Walk(snapshot, entry, true);
}

BOOL LinuxProcesses::Process32Next(HANDLE snapshot, PROCESSENTRY32& entry)
{
    return m_snapshots.Walk(snapshot, entry, false);
}

HANDLE LinuxProcesses::OpenProcess(DWORD access, BOOL, DWORD processId)
{
    // 0 and negative ids would signal a process group or every process.
    const auto id = static_cast<LONG>(processId);
    if (id <= 0)
        return 0;
    const std::shared_ptr<const Listing> shown = m_snapshots.Shown();
    if (!shown)
        return 0;
    const auto listed = shown->find(id);
    if (listed == shown->end())
        return 0;

    const int pidfd = OpenPidfd(id);
    if (pidfd < 0 && errno != ENOSYS)
        return 0;
    if (!isListedProcess(pidfd, id, listed->second)) {
        if (pidfd >= 0)
            ::close(pidfd);
        return 0;
    }

    const HANDLE handle = m_nextHandle++;
    m_processes.emplace(handle, ProcessHandle{id, pidfd, access});
    return handle;
}

bool LinuxProcesses::isListedProcess(int pidfd, int processId, const ListedProcess& listed)
{
    if (pidfd >= 0 && listed.identity != 0)
        return PidfdIdentity(pidfd) == listed.identity;
    // Checked after the pidfd is open, so that the pidfd names the process
    // that was listed and not one that takes the id later.
    const int proc = OpenProcDirectory();
    if (proc < 0)
        return false;
    ProcFileBuffer buffer;
    const std::optional<ProcStat> now = ReadStat(proc, processId, buffer);
    ::close(proc);
    return now && now->startTime == listed.startTime;
}

const LinuxProcesses::ProcessHandle* LinuxProcesses::processWithAccess(HANDLE process, DWORD access) const
{
    const auto found = m_processes.find(process);
    if (found == m_processes.end() || !(found->second.access & access))
        return nullptr;
    return &found->second;
}

bool LinuxProcesses::isAlive(const ProcessHandle& process) const
{
    return SendSignal(process.pidfd, process.processId, 0) == 0 || errno == EPERM;
}

BOOL LinuxProcesses::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    // The exit code of a process that is not our child cannot be learnt; a
    // running one reports that it still runs.
    const ProcessHandle* opened = processWithAccess(process, PROCESS_QUERY_INFORMATION);
    if (!opened || !isAlive(*opened))
        return 0;
    exitCode = StillActive;
    return 1;
}

BOOL LinuxProcesses::TerminateProcess(HANDLE process, UINT)
{
    // A signal carries no exit code; SIGKILL cannot be caught or ignored.
    const ProcessHandle* opened = processWithAccess(process, PROCESS_TERMINATE);
    if (!opened)
        return 0;
    return SendSignal(opened->pidfd, opened->processId, SIGKILL) == 0 ? 1 : 0;
}

BOOL LinuxProcesses::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    const ProcessHandle* opened = processWithAccess(process, PROCESS_SET_INFORMATION);
    const std::optional<int> nice = NiceForPriorityClass(priorityClass);
    if (!opened || !nice || !isAlive(*opened))
        return 0;

    // Linux keeps a nice value per thread: every thread gets the new one.
    const std::vector<long> threads = NumericEntries(("/proc/" + std::to_string(opened->processId) + "/task").c_str());
    if (threads.empty())
        return 0;
    const ThreadPriority priority{*nice, priorityClass != REALTIME_PRIORITY_CLASS};
    return SetThreadPriorities(opened->processId, opened->pidfd, threads, priority) ? 1 : 0;
}

BOOL LinuxProcesses::CloseHandle(HANDLE handle)
{
    if (m_snapshots.Close(handle))
        return 1;
    const auto found = m_processes.find(handle);
    if (found == m_processes.end())
        return 0;
    if (found->second.pidfd >= 0)
        ::close(found->second.pidfd);
    m_processes.erase(found);
    return 1;
}

} // namespace platform::linux_backend
