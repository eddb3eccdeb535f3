#include "platform/linux/LinuxProcesses.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::linux_backend {

namespace {

// The exit code a running process reports, as STILL_ACTIVE does.
constexpr DWORD StillActive = 259;
// argv[0] is all the listing needs of a command line.
constexpr std::size_t CommandLineLimit = 4096;
constexpr std::size_t StatLimit = 4096;

int OpenPidfd(int processId)
{
    return int(::syscall(SYS_pidfd_open, processId, 0));
}

int SendSignal(int pidfd, int processId, int signal)
{
    if (pidfd >= 0)
        return int(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
    return ::kill(processId, signal);
}

std::optional<ProcStat> ReadStat(int proc, const std::string& statPath, std::string& buffer)
{
    if (!ReadFileStart(proc, statPath.c_str(), buffer, StatLimit))
        return std::nullopt;
    return ParseProcStat(buffer);
}

bool IsReschedulablePolicy(int policy)
{
    return IsRealTimePolicy(unsigned(policy)) || unsigned(policy) == PolicyIdle;
}

} // namespace

LinuxProcesses::~LinuxProcesses()
{
    for (const auto& [handle, process] : m_processes)
        if (process.pidfd >= 0)
            ::close(process.pidfd);
}

HANDLE LinuxProcesses::CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
    if (flags != TH32CS_SNAPPROCESS)
        return INVALID_HANDLE_VALUE;
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return INVALID_HANDLE_VALUE;

    ProcessSnapshot snapshot;
    m_listedStartTimes.clear();
    std::string path;
    std::string content;
    for (const long processId : NumericEntries("/proc")) {
        path = std::to_string(processId);
        const std::size_t directoryLength = path.size();
        path += "/stat";
        const std::optional<ProcStat> stat = ReadStat(proc, path, content);
        if (!stat)
            continue; // ended while the snapshot was taken
        content.clear();
        if (!IsKernelThread(*stat)) {
            path.resize(directoryLength);
            path += "/cmdline";
            if (!ReadFileStart(proc, path.c_str(), content, CommandLineLimit))
                continue;
        }

        PROCESSENTRY32& entry = snapshot.entries.emplace_back();
        entry.dwSize = PROCESSENTRY32_SIZE;
        entry.th32ProcessID = DWORD(processId);
        entry.th32ParentProcessID = DWORD(stat->parentId);
        entry.cntThreads = DWORD(stat->threads);
        entry.pcPriClassBase = BasePriority(stat->nice, stat->policy);
        CopyExeFile(ListedName(stat->name, content), entry.szExeFile);
        m_listedStartTimes[int(processId)] = stat->startTime;
    }
    ::close(proc);

    const HANDLE handle = m_nextHandle++;
    m_snapshots.Open(handle, std::move(snapshot));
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

    const int pidfd = OpenPidfd(id);
    if (pidfd < 0 && errno != ENOSYS)
        return 0;
    // Checked after the pidfd is open, so that the pidfd names the process
    // that was listed and not one that takes the id later.
    const auto listed = m_listedStartTimes.find(id);
    if (listed != m_listedStartTimes.end()) {
        std::string content;
        const std::optional<ProcStat> now = ReadStat(AT_FDCWD, "/proc/" + std::to_string(id) + "/stat", content);
        if (!now || now->startTime != listed->second) {
            if (pidfd >= 0)
                ::close(pidfd);
            return 0;
        }
    }

    const HANDLE handle = m_nextHandle++;
    m_processes.emplace(handle, ProcessHandle{id, pidfd, access});
    return handle;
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
    bool allSet = true;
    for (const long thread : threads) {
        const auto threadId = pid_t(thread);
        // A real-time or idle policy would outweigh any nice value, so the
        // thread returns to the normal policy for every class but real time.
        if (priorityClass != REALTIME_PRIORITY_CLASS) {
            const int policy = ::sched_getscheduler(threadId);
            if (policy >= 0 && IsReschedulablePolicy(policy & ~SCHED_RESET_ON_FORK)) {
                const sched_param normal{};
                if (::sched_setscheduler(threadId, SCHED_OTHER, &normal) != 0 && errno != ESRCH)
                    allSet = false;
            }
        }
        // A thread that ends meanwhile needs no new value.
        if (::setpriority(PRIO_PROCESS, id_t(threadId), *nice) != 0 && errno != ESRCH)
            allSet = false;
    }
    return allSet ? 1 : 0;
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
