// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxProcesses.h"

#include "platform/linux/CommandLine.h"
#include "platform/linux/FreedMemory.h"
#include "platform/linux/OpenFileLimit.h"
#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"
#include "platform/Sid.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>
#include <string_view>
#include <system_error>
#include <ctime>

#include <unistd.h>

namespace platform::linux_backend {

namespace {

// The exit code a running process reports, as STILL_ACTIVE does.
constexpr DWORD StillActive = 259;

// The error of the calling thread's last failed call.
thread_local DWORD lastErrorOfThread = 0;

// Room for a whole stat line, and for argv[0], which is all the listing needs
// of a command line.
using ProcFileBuffer = std::array<char, 4096>;

// The digits of the largest id, and room for the longest file name asked.
constexpr std::size_t ProcessIdDigits = 20;
using ProcessFilePathBuffer = std::array<char, ProcessIdDigits + 12>;

// "<id>/<file>", relative to /proc; file is at most ten characters.
const char* ProcessFilePath(ProcessFilePathBuffer& path, long processId, std::string_view file)
{
    char* end = std::to_chars(path.data(), path.data() + ProcessIdDigits, processId).ptr;
    *end++ = '/';
    end = std::copy(file.begin(), file.end(), end);
    *end = '\0';
    return path.data();
}

// The most of a command line read, to find where argv[0] ends or whether
// text follows a run of NULs: more than the kernel's usual limit for all the
// arguments of a program together. Only what CommandLine keeps stays.
constexpr std::size_t CommandLineReadLimit = 4 * 1024 * 1024;

// 100-nanosecond units between 1601 and 1970, the two epochs.
constexpr ULONGLONG UnixEpoch = 116444736000000000ull;

ULONGLONG Ticks(const timespec& time) { return ULONGLONG(time.tv_sec) * 10'000'000 + ULONGLONG(time.tv_nsec) / 100; }

// The wall-clock time of the start, as the clock that counts on through
// sleep tells it.
ULONGLONG BootTime()
{
    timespec now{}, sinceBoot{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    return UnixEpoch + Ticks(now) - Ticks(sinceBoot);
}

// The stat of a process and, with owner, the user it runs as.
std::optional<ProcStat> ReadStat(int proc, long processId, ProcFileBuffer& buffer, unsigned* owner = nullptr)
{
    ProcessFilePathBuffer path;
    const std::optional<std::string_view> content =
        ReadProcFileOnce(proc, ProcessFilePath(path, processId, "stat"), buffer, owner);
    if (!content)
        return std::nullopt;
    return ParseProcStat(*content);
}

// The longest /proc/self/status read: its list of groups may run to
// hundreds of kilobytes, and the ids of each namespace come after it.
constexpr std::size_t SelfStatusLimit = 1024 * 1024;

// Whether the /proc open as proc lists the program's own ids (see
// ListsOwnIds): only then is a pidfd opened on a listed id one of the
// process listed.
bool ProcListsOwnIds(int proc, ProcFileBuffer& buffer)
{
    std::string status;
    const std::optional<bool> readToItsEnd =
        ReadProcFileInPieces(proc, "self/status", buffer, SelfStatusLimit, [&status](std::string_view piece) {
            status.append(piece);
            return true;
        });
    return readToItsEnd.value_or(false) && ListsOwnIds(status, long(::getpid()));
}

// Whether one more pidfd may be kept: the soft limit of descriptors, as it
// is when a snapshot starts, less those left to the rest of the program;
// never when the ids listed are not the program's own.
class PidfdBudget {
public:
    explicit PidfdBudget(bool ownIds)
        : m_limit(OpenFileLimit())
        , m_reserve(DescriptorsLeftToTheProgram(m_limit))
        , m_ownIds(ownIds)
    {
    }
    bool ownIds() const { return m_ownIds; }
    bool allowsAnother() const { return m_ownIds && std::size_t(Pidfd::openCount()) + m_reserve < m_limit; }

private:
    std::size_t m_limit;
    std::size_t m_reserve;
    bool m_ownIds;
};

// The figures of a process as its stat and the owner of its stat file give
// them; the command line stays as it was read.
void TakeStat(ProcessFigures& figures, const ProcStat& stat, unsigned owner)
{
    figures.parentId = stat.parentId;
    figures.threads = stat.threads;
    figures.basePriority = BasePriority(stat.nice, stat.policy);
    figures.userTime = stat.userTime;
    figures.systemTime = stat.systemTime;
    figures.startTime = stat.startTime;
    figures.residentPages = stat.residentPages;
    figures.owner = owner;
}

// What the listing keeps of a process it has not seen before, or that runs
// another program since, with the figures of its stat. The pidfd is opened
// first (or is the one kept for it) and stat and the command line are read
// after, so that all three are of the process the pidfd holds; if that
// process ends meanwhile and its id is taken, the row shows the newer process
// under the older pidfd, which the commands then refuse, and the next
// snapshot lists the newer process as new.
std::optional<ListedProcess> Sighting(int proc, long processId, ProcFileBuffer& buffer, std::shared_ptr<const Pidfd> pidfd,
                                      const PidfdBudget& budget)
{
    if (!(pidfd && pidfd->isOpen()) && budget.allowsAnother()) {
        Pidfd opened = Pidfd::Open(int(processId));
        if (!opened.isOpen() && errno == ESRCH)
            return std::nullopt; // ended since the listing of /proc
        pidfd = std::make_shared<const Pidfd>(std::move(opened));
    }
    unsigned owner = 0;
    const std::optional<ProcStat> stat = ReadStat(proc, processId, buffer, &owner);
    if (!stat)
        return std::nullopt;
    // Of the command line only the start that the name and the column show
    // is kept, however long the process made it.
    CommandLine commandLine(COMMAND_LINE_KEPT_LENGTH);
    bool wholeFileRead = true;
    if (!IsKernelThread(*stat)) {
        ProcessFilePathBuffer path;
        const std::optional<bool> ended =
            ReadProcFileInPieces(proc, ProcessFilePath(path, processId, "cmdline"), buffer, CommandLineReadLimit,
                                 [&commandLine](std::string_view piece) { return commandLine.take(piece); });
        if (!ended)
            return std::nullopt;
        wholeFileRead = *ended;
    }
    auto identity = std::make_shared<ProcessIdentity>();
    identity->pidfd = std::move(pidfd);
    identity->idOfAnotherNamespace = !budget.ownIds();
    identity->kernelName = stat->name;
    identity->unnamedByCommandLine = !IsKernelThread(*stat) && commandLine.empty();
    identity->listedName = ListedName(stat->name, commandLine.argumentZero(wholeFileRead));
    identity->commandLine = QString::fromStdU16String(commandLine.text(wholeFileRead)).toUtf8().toStdString();
    ListedProcess listed{int(processId), std::move(identity), {}};
    TakeStat(listed.figures, *stat, owner);
    return listed;
}

// What a snapshot reads of a process that the listing before it holds and
// that still runs: its stat again, or nothing when that listing was read
// just now (the one prepared for the first snapshot).
enum class Known { ReadAgain, TakenAsRead };

// The ids of /proc's processes, in increasing order: the order /proc lists
// them in, which the listing's look-ups need.
std::vector<long> ProcessIds(int proc)
{
    std::vector<long> ids = NumericEntries(proc);
    if (!std::is_sorted(ids.begin(), ids.end()))
        std::sort(ids.begin(), ids.end());
    return ids;
}

// Every process of /proc that can be read, with what the listing keeps of
// it: a process of `before` that still runs the same program keeps its
// identity (its pidfd shared with `before`) and has its stat read again
// unless known says otherwise; any other is read whole. None when /proc
// cannot be opened.
std::optional<Listing> ReadProcesses(const Listing& before, Known known)
{
    const int proc = OpenProcDirectory();
    if (proc < 0)
        return std::nullopt;
    ProcFileBuffer buffer;
    const PidfdBudget budget(ProcListsOwnIds(proc, buffer));
    const std::vector<long> ids = ProcessIds(proc);
    Listing now;
    now.processes.reserve(ids.size());
    // The processes of `before` listed again, whether each is to be read
    // anew if it still runs, and the pidfds that tell whether it does.
    struct SeenAgain {
        std::size_t index; // in now.processes
        bool readAnew;
    };
    std::vector<SeenAgain> seenAgain;
    std::vector<const Pidfd*> keptPidfds;
    seenAgain.reserve(before.processes.size());
    keptPidfds.reserve(before.processes.size());
    for (const long processId : ids) {
        // A pidfd kept from a /proc that listed the program's own ids holds
        // another process than one this /proc lists under the same id.
        const ListedProcess* seen = budget.ownIds() ? before.find(int(processId)) : nullptr;
        if (!seen || !seen->identity->held()) {
            if (std::optional<ListedProcess> process = Sighting(proc, processId, buffer, nullptr, budget))
                now.processes.push_back(std::move(*process));
            continue;
        }
        std::optional<ProcStat> stat;
        unsigned owner = 0;
        if (known == Known::ReadAgain) {
            stat = ReadStat(proc, processId, buffer, &owner);
            if (!stat)
                continue; // ended while the snapshot was taken
        }
        ListedProcess& process = now.processes.emplace_back(*seen);
        if (stat)
            TakeStat(process.figures, *stat, owner);
        // A process listed before keeps its name until it runs another
        // program, which renames it.
        const bool renamed = stat && seen->identity->kernelName != stat->name;
        seenAgain.push_back({now.processes.size() - 1, renamed || seen->identity->unnamedByCommandLine});
        keptPidfds.push_back(seen->identity->pidfd.get());
    }
    // No other process can take the id while the kept pidfd's process runs,
    // so a stat read before it is seen live is its own. Once it has ended, a
    // new process has the id, or none does.
    const std::vector<bool> ended = Pidfd::haveEnded(keptPidfds);
    bool anyGone = false;
    for (std::size_t index = 0; index < seenAgain.size(); ++index) {
        if (!ended[index] && !seenAgain[index].readAnew)
            continue;
        ListedProcess& process = now.processes[seenAgain[index].index];
        std::shared_ptr<const Pidfd> kept = ended[index] ? nullptr : process.identity->pidfd;
        std::optional<ListedProcess> sighted = Sighting(proc, process.processId, buffer, std::move(kept), budget);
        anyGone = anyGone || !sighted;
        process = sighted ? std::move(*sighted) : ListedProcess{};
    }
    if (anyGone)
        std::erase_if(now.processes, [](const ListedProcess& process) { return !process.identity; });
    ::close(proc);
    return now;
}

} // namespace

LinuxProcesses::LinuxProcesses(KernelPidfds kernel)
    : m_threadPins(kernel == KernelPidfds::BeforeLinux6_9 ? ThreadPins::Never : ThreadPins::WhereTheKernelHasThem)
    , m_bootTime(BootTime())
    , m_ticksPerSecond(std::max(1L, ::sysconf(_SC_CLK_TCK)))
{
    // Before the first snapshot's thread: the snapshots' threads share the
    // window's heap.
    ShareOneHeapArena();
}

void LinuxProcesses::PrepareFirstSnapshot(std::function<void()> first)
{
    try {
        m_prepared = std::async(std::launch::async, [first = std::move(first)] {
            if (first)
                first();
            return ReadProcesses(Listing(), Known::ReadAgain).value_or(Listing());
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first snapshot reads everything itself,
        // and whatever first would have done is left to its own time.
    }
}

HANDLE LinuxProcesses::CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
    if (flags != TH32CS_SNAPPROCESS)
        return INVALID_HANDLE_VALUE;

    const std::lock_guard reading(m_reading);
    // What was prepared spares the first snapshot the reading of every
    // process that still runs; the commands know only what a shown snapshot
    // listed.
    Listing prepared;
    if (m_prepared.valid())
        prepared = m_prepared.get();
    const Listing& before = m_latestRead ? *m_latestRead : prepared;
    const Known known = m_latestRead ? Known::ReadAgain : Known::TakenAsRead;

    std::optional<Listing> listing = ReadProcesses(before, known);
    if (!listing)
        return INVALID_HANDLE_VALUE;
    ProcessSnapshot snapshot;
    snapshot.entries.reserve(listing->processes.size());
    for (const ListedProcess& process : listing->processes) {
        PROCESSENTRY32& entry = snapshot.entries.emplace_back();
        entry.dwSize = PROCESSENTRY32_SIZE;
        entry.th32ProcessID = DWORD(process.processId);
        entry.th32ParentProcessID = DWORD(process.figures.parentId);
        entry.cntThreads = DWORD(process.figures.threads);
        entry.pcPriClassBase = process.figures.basePriority;
        CopyExeFile(process.identity->listedName, entry.szExeFile);
    }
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
    const std::lock_guard lock(m_calls);
    // 0 and negative ids would signal a process group or every process.
    const auto id = static_cast<LONG>(processId);
    const std::shared_ptr<const Listing> shown = m_snapshots.Shown();
    const ListedProcess* listed = id > 0 && shown ? shown->find(id) : nullptr;
    if (!listed)
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    // The figures are the snapshot's, not read from the process: a handle
    // to read them needs no hold on the process.
    if (access == PROCESS_QUERY_LIMITED_INFORMATION) {
        const HANDLE handle = m_nextHandle++;
        m_queried.emplace(handle, *listed);
        return handle;
    }
    // Only the pidfd kept since the process was listed tells it from a later
    // one with its id: without one, as when descriptors ran short or the id
    // names another process in the program's namespace, no command reaches it.
    const ProcessIdentity& identity = *listed->identity;
    if (identity.idOfAnotherNamespace)
        return fail(DWORD(ERROR_FOREIGN_PID_NAMESPACE));
    if (!identity.held())
        return fail(DWORD(ERROR_TOO_MANY_OPEN_FILES));
    const Pidfd& kept = *identity.pidfd;
    if (kept.hasEnded())
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    Pidfd pidfd = kept.duplicate();
    if (!pidfd.isOpen())
        return fail(DWORD(ERROR_TOO_MANY_OPEN_FILES));

    const HANDLE handle = m_nextHandle++;
    m_processes.emplace(handle, ProcessHandle{id, std::move(pidfd), access});
    if (access & (PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_QUERY_INFORMATION))
        m_queried.emplace(handle, *listed);
    return handle;
}

BOOL LinuxProcesses::fail(DWORD error)
{
    lastErrorOfThread = error;
    return 0;
}

DWORD LinuxProcesses::GetLastError() const
{
    return lastErrorOfThread;
}

const LinuxProcesses::ProcessHandle* LinuxProcesses::processWithAccess(HANDLE process, DWORD access)
{
    const auto found = m_processes.find(process);
    if (found == m_processes.end()) {
        fail(DWORD(ERROR_INVALID_HANDLE));
        return nullptr;
    }
    if (!(found->second.access & access)) {
        fail(DWORD(ERROR_ACCESS_DENIED));
        return nullptr;
    }
    return &found->second;
}

const ListedProcess* Listing::find(int processId) const
{
    const auto found = std::lower_bound(processes.begin(), processes.end(), processId,
                                        [](const ListedProcess& process, int id) { return process.processId < id; });
    return found != processes.end() && found->processId == processId ? &*found : nullptr;
}

const ListedProcess* LinuxProcesses::queriedProcess(HANDLE process)
{
    const auto found = m_queried.find(process);
    if (found == m_queried.end()) {
        fail(DWORD(ERROR_INVALID_HANDLE));
        return nullptr;
    }
    return &found->second;
}

BOOL LinuxProcesses::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    const std::lock_guard lock(m_calls);
    // The exit code of a process that is not our child cannot be learnt; a
    // running one reports that it still runs.
    const ProcessHandle* opened = processWithAccess(process, PROCESS_QUERY_INFORMATION);
    if (!opened)
        return 0;
    if (opened->pidfd.hasEnded())
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    exitCode = StillActive;
    return 1;
}

BOOL LinuxProcesses::TerminateProcess(HANDLE process, UINT)
{
    const std::lock_guard lock(m_calls);
    // A signal carries no exit code; SIGKILL cannot be caught or ignored.
    const ProcessHandle* opened = processWithAccess(process, PROCESS_TERMINATE);
    if (!opened)
        return 0;
    if (opened->pidfd.sendSignal(SIGKILL) != 0)
        return failWithErrno();
    return 1;
}

BOOL LinuxProcesses::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    const std::lock_guard lock(m_calls);
    const ProcessHandle* opened = processWithAccess(process, PROCESS_SET_INFORMATION);
    if (!opened)
        return 0;
    const std::optional<int> nice = NiceForPriorityClass(priorityClass);
    if (!nice)
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    if (opened->pidfd.hasEnded())
        return fail(DWORD(ERROR_INVALID_PARAMETER));

    // Linux keeps a nice value per thread: every thread gets the new one.
    const std::vector<long> threads = NumericEntries(("/proc/" + std::to_string(opened->processId) + "/task").c_str());
    if (threads.empty())
        return fail(DWORD(ERROR_INVALID_PARAMETER)); // ended since it was asked
    const ThreadPriority priority{*nice, priorityClass != REALTIME_PRIORITY_CLASS};
    if (const int refused = SetThreadPriorities(opened->pidfd, opened->processId, threads, priority, m_threadPins))
        return fail(Win32ErrorOf(refused));
    return 1;
}

BOOL LinuxProcesses::CloseHandle(HANDLE handle)
{
    const std::lock_guard lock(m_calls);
    if (m_snapshots.Close(handle)) {
        // The task list replaces its rows once it has closed their snapshot.
        ReturnFreedMemoryLater();
        return 1;
    }
    if (m_tokens.erase(handle))
        return 1;
    const bool queried = m_queried.erase(handle) == 1;
    return m_processes.erase(handle) == 1 || queried ? 1 : 0;
}

BOOL LinuxProcesses::GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                                     FILETIME& user)
{
    const std::lock_guard lock(m_calls);
    const ListedProcess* queried = queriedProcess(process);
    if (!queried)
        return 0;
    const ProcessFigures& figures = queried->figures;
    const auto toTicks = [this](unsigned long long clockTicks) {
        return ULONGLONG(clockTicks) * 10'000'000 / ULONGLONG(m_ticksPerSecond);
    };
    creation.ticks = m_bootTime + toTicks(figures.startTime);
    exit.ticks = 0;
    kernel.ticks = toTicks(figures.systemTime);
    user.ticks = toTicks(figures.userTime);
    return 1;
}

BOOL LinuxProcesses::GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size)
{
    const std::lock_guard lock(m_calls);
    const ListedProcess* queried = queriedProcess(process);
    if (!queried)
        return 0;
    const ProcessFigures& figures = queried->figures;
    if (size < PROCESS_MEMORY_COUNTERS_SIZE)
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    static const ULONGLONG pageSize = ULONGLONG(std::max(1L, ::sysconf(_SC_PAGESIZE)));
    counters = PROCESS_MEMORY_COUNTERS{};
    counters.cb = PROCESS_MEMORY_COUNTERS_SIZE;
    counters.WorkingSetSize = figures.residentPages * pageSize;
    return 1;
}

BOOL LinuxProcesses::OpenProcessToken(HANDLE process, DWORD access, HANDLE& token)
{
    const std::lock_guard lock(m_calls);
    const ListedProcess* queried = queriedProcess(process);
    if (!queried)
        return 0;
    const ProcessFigures& figures = queried->figures;
    if (!(access & TOKEN_QUERY))
        return fail(DWORD(ERROR_ACCESS_DENIED));
    token = m_nextHandle++;
    m_tokens.emplace(token, figures.owner);
    return 1;
}

BOOL LinuxProcesses::GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                                         TOKEN_USER& information, DWORD size, DWORD& returnedSize)
{
    const std::lock_guard lock(m_calls);
    const auto found = m_tokens.find(token);
    if (found == m_tokens.end())
        return fail(DWORD(ERROR_INVALID_HANDLE));
    if (informationClass != TokenUser)
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    returnedSize = TOKEN_USER_SIZE;
    if (size < TOKEN_USER_SIZE)
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    information = TOKEN_USER{};
    information.User.Sid = UnixUserSid(found->second);
    return 1;
}

BOOL LinuxProcesses::QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size)
{
    const std::lock_guard lock(m_calls);
    const ListedProcess* queried = queriedProcess(process);
    if (!queried)
        return 0;
    // A kernel thread runs no program file, as the system process of Windows.
    const std::string& kept = queried->identity->commandLine;
    if (flags != 0 || kept.empty())
        return fail(DWORD(ERROR_INVALID_PARAMETER));
    // The text came from whole UTF-16 characters: it goes back unchanged.
    const QString text = QString::fromUtf8(kept.data(), qsizetype(kept.size()));
    if (std::size_t(text.size()) + 1 > size)
        return fail(DWORD(ERROR_INSUFFICIENT_BUFFER));
    std::copy(text.utf16(), text.utf16() + text.size() + 1, exeName);
    size = DWORD(text.size());
    return 1;
}

} // namespace platform::linux_backend
