// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/FakeServices.h"

#include "platform/Sid.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

namespace platform {

namespace {

// Answers the program's operating-system calls from scripted fields and keeps a text log of them.
// A call first writes its line through record, then checks its script and handles, and reports
// failure by return value or, in many cases, through fail, whose error GetLastError reads back on
// the same thread. Snapshots, processes, tokens and registry keys draw handles from one counter,
// and a handle must come from its opening call before the others accept it. Process figures also
// need a snapshot that listed the process. One non-recursive mutex guards the log and several
// handle tables, so helpers that lock it are called with it free.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Widens each argument to long long so that ids, flags, sizes and handles can share one list; {1,
// 0, 4242} becomes "1, 0, 4242", and an empty list gives an empty string.
std::string joinArgs(std::initializer_list<long long> args)
{
    std::ostringstream line;
    bool first = true;
    for (long long arg : args) {
        if (!first)
            line << ", ";
        line << arg;
        first = false;
    }
    return line.str();
}

// A null pointer is logged as null without quotes, which keeps it apart from an empty string,
// logged as two quote marks.
std::string text(const char* s) { return s ? std::string("\"") + s + "\"" : std::string("null"); }

} // namespace

PROCESSENTRY32 FakeServices::process(DWORD id, const std::string& exeFile, LONG basePriority,
                                     DWORD threads)
{
    PROCESSENTRY32 entry;
    entry.th32ProcessID = id;
    entry.pcPriClassBase = basePriority;
    entry.cntThreads = threads;
    // At most MAX_PATH bytes are copied, so a longer name is cut.
    std::memcpy(entry.szExeFile, exeFile.data(), std::min<std::size_t>(exeFile.size(), MAX_PATH));
    return entry;
}

void FakeServices::setRegistryText(const std::string& keyPath, const std::string& name,
                                   const std::string& text)
{
    std::vector<BYTE> data(text.begin(), text.end());
    // The terminating NUL is part of the stored data: "abc" is held as four bytes, and a query
    // reports its size as 4.
    data.push_back(0);
    setRegistryBytes(keyPath, name, REG_SZ, std::move(data));
}

void FakeServices::setRegistryBytes(const std::string& keyPath, const std::string& name, DWORD type,
                                    std::vector<BYTE> data)
{
    // Path and name are filed in lower case because the registry calls look them up that way.
    // Setting the same value again, in whatever case, replaces its type and data.
    registry[lowerCase(keyPath)][lowerCase(name)] = FakeRegistryValue{type, std::move(data)};
}

void FakeServices::record(std::string line)
{
    {
        // The lock covers only the append. It must be released before onCall runs, since a
        // callback that uses callsTo or openHandleCount takes the same mutex and would deadlock.
        const std::lock_guard lock(mutex);
        calls.push_back(line);
    }
    if (onCall)
        onCall(line);
}

HANDLE FakeServices::newHandle()
{
    // The counter is atomic, so two threads get different numbers even before the lock is taken.
    // Numbers start at 100 and are not reused when a handle closes.
    const HANDLE handle = nextHandle++;
    const std::lock_guard lock(mutex);
    openHandles.insert(handle);
    return handle;
}

// Forgets a handle of whatever kind; erasing from processHandles does nothing for the others. The
// result is false when the handle was not open, as on a second close.
bool FakeServices::closeOpenHandle(HANDLE handle)
{
    const std::lock_guard lock(mutex);
    processHandles.erase(handle);
    return openHandles.erase(handle) > 0;
}

int FakeServices::openHandleCount() const
{
    const std::lock_guard lock(mutex);
    // Counts snapshots, processes, tokens and registry keys together, so a handle the program
    // forgot to close shows up here.
    return int(openHandles.size());
}

std::vector<std::string> FakeServices::callsTo(const std::string& name) const
{
    const std::lock_guard lock(mutex);
    std::vector<std::string> matching;
    // The added parenthesis keeps "OpenProcess" from also matching lines of OpenProcessToken.
    // Searching backwards from position 0 tests the start of the line alone.
    for (const std::string& call : calls)
        if (call.rfind(name + "(", 0) == 0)
            matching.push_back(call);
    return matching;
}

void FakeServices::GlobalMemoryStatus(MEMORYSTATUS& status)
{
    record("GlobalMemoryStatus()");
    status = memoryStatus;
    // Set after the copy, so the length is right whatever the scripted record holds.
    status.dwLength = sizeof(MEMORYSTATUS);
}

BOOL FakeServices::GetSystemTimes(FILETIME& idle, FILETIME& kernel, FILETIME& user)
{
    record("GetSystemTimes()");
    // An empty script counts as failure too, because front() needs at least one sample.
    if (systemTimesFail || cpuTimes.empty())
        return 0;
    // Copied by value, since pop_front destroys the element that a reference would name.
    const FakeCpuTimes sample = cpuTimes.front();
    if (cpuTimes.size() > 1)
        cpuTimes.pop_front();
    idle.ticks = sample.idle;
    kernel.ticks = sample.kernel;
    user.ticks = sample.user;
    return 1;
}

HANDLE FakeServices::CreateToolhelp32Snapshot(DWORD flags, DWORD processId)
{
    record("CreateToolhelp32Snapshot(" + joinArgs({flags, processId}) + ")");
    // The flags must equal TH32CS_SNAPPROCESS exactly; a combination that merely includes it is
    // refused. The process id is logged but has no effect.
    if (snapshotFails || flags != TH32CS_SNAPPROCESS)
        return INVALID_HANDLE_VALUE;
    const HANDLE handle = newHandle();
    // The ids are gathered from the same list the snapshot is built from, so queriedProcess can
    // later tell whether this snapshot listed a process.
    auto listed = std::make_shared<std::set<DWORD>>();
    for (const PROCESSENTRY32& entry : processes)
        listed->insert(entry.th32ProcessID);
    snapshots.Open(handle, ProcessSnapshot{processes, 0}, std::move(listed));
    return handle;
}

BOOL FakeServices::Process32First(HANDLE snapshot, PROCESSENTRY32& entry)
{
    record("Process32First(" + joinArgs({snapshot, entry.dwSize}) + ")");
    return snapshots.Walk(snapshot, entry, true);
}

BOOL FakeServices::Process32Next(HANDLE snapshot, PROCESSENTRY32& entry)
{
    record("Process32Next(" + joinArgs({snapshot, entry.dwSize}) + ")");
    return snapshots.Walk(snapshot, entry, false);
}

HANDLE FakeServices::OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId)
{
    record("OpenProcess(" + joinArgs({access, inheritHandle, processId}) + ")");
    // A refusal comes before any handle is made, so openHandleCount stays as it was. The 0 from
    // fail doubles as the null handle.
    if (refusedProcessIds.count(processId))
        return fail(refusalError);
    // Must come before the lock below: newHandle locks the same mutex itself.
    const HANDLE handle = newHandle();
    const std::lock_guard lock(mutex);
    // The granted access is kept with the id, because later calls check their rights against it.
    processHandles[handle] = ProcessHandle{processId, access};
    return handle;
}

namespace {

// The error of the calling thread's last failed call, as the system keeps it.
thread_local DWORD lastErrorOfThread = 0;

} // namespace

// Returns 0 so that a failing call can set its error and leave in one statement. It takes no lock,
// so it may be called with the mutex held.
BOOL FakeServices::fail(DWORD error)
{
    lastErrorOfThread = error;
    return 0;
}

const FakeServices::ProcessHandle* FakeServices::processWithAccess(HANDLE process, DWORD access)
{
    const std::unique_lock lock(mutex);
    const auto found = processHandles.find(process);
    if (found == processHandles.end()) {
        fail(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // One shared bit is enough; the callers here each pass a single right.
    if (!(found->second.access & access)) {
        fail(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Points into the map. Adding other handles leaves it valid, but closing this one ends it, so
    // callers use it at once and don't keep it.
    return &found->second;
}

BOOL FakeServices::GetExitCodeProcess(HANDLE process, DWORD& exitCode)
{
    record("GetExitCodeProcess(" + joinArgs({process}) + ")");
    if (!processWithAccess(process, PROCESS_QUERY_INFORMATION))
        return 0;
    // The same scripted code is given for every process, including one that TerminateProcess has
    // recorded.
    exitCode = exitCodeToReport;
    return 1;
}

BOOL FakeServices::TerminateProcess(HANDLE process, UINT exitCode)
{
    record("TerminateProcess(" + joinArgs({process, exitCode}) + ")");
    const ProcessHandle* opened = processWithAccess(process, PROCESS_TERMINATE);
    if (!opened)
        return 0;
    // Checked after the handle and its access, so a handle without PROCESS_TERMINATE gives the
    // access error, not refusalError.
    if (refusedCommandIds.count(opened->processId))
        return fail(refusalError);
    // The request is only noted: the process stays in processes, and in new snapshots, until the
    // test removes it.
    terminatedIds.push_back(opened->processId);
    return 1;
}

BOOL FakeServices::SetPriorityClass(HANDLE process, DWORD priorityClass)
{
    record("SetPriorityClass(" + joinArgs({process, priorityClass}) + ")");
    const ProcessHandle* opened = processWithAccess(process, PROCESS_SET_INFORMATION);
    if (!opened)
        return 0;
    if (refusedCommandIds.count(opened->processId))
        return fail(refusalError);
    // A later class for the same process overwrites the earlier one; the full sequence remains in
    // calls.
    priorityClasses[opened->processId] = priorityClass;
    return 1;
}

BOOL FakeServices::CloseHandle(HANDLE handle)
{
    record("CloseHandle(" + joinArgs({handle}) + ")");
    // The number alone doesn't tell what kind of handle it is, so each table is asked to drop it,
    // and closeOpenHandle decides the result. The inner scope ends the lock before that call,
    // which takes it again.
    snapshots.Close(handle);
    {
        const std::lock_guard lock(mutex);
        tokens.erase(handle);
    }
    return closeOpenHandle(handle) ? 1 : 0;
}

DWORD FakeServices::GetLastError()
{
    record("GetLastError()");
    // Reading doesn't clear the error, and a successful call doesn't reset it, so it is meaningful
    // only right after a failure.
    return lastErrorOfThread;
}

BOOL FakeServices::writeName(const std::optional<std::string>& name, char* buffer, DWORD& size)
{
    // On entry size is the room including the NUL, on success the length without it: "fakeuser"
    // needs a size of 9 and leaves 8.
    if (!name || name->size() + 1 > size)
        return 0;
    std::memcpy(buffer, name->c_str(), name->size() + 1);
    size = DWORD(name->size());
    return 1;
}

BOOL FakeServices::GetComputerNameA(char* buffer, DWORD& size)
{
    record("GetComputerNameA(" + joinArgs({size}) + ")");
    return writeName(computerName, buffer, size);
}

BOOL FakeServices::GetUserNameA(char* buffer, DWORD& size)
{
    record("GetUserNameA(" + joinArgs({size}) + ")");
    return writeName(userName, buffer, size);
}

BOOL FakeServices::GetVersionExA(OSVERSIONINFOEX& info)
{
    // Saved first because the assignment below overwrites the field with the scripted record's
    // value; the caller's size is put back at the end.
    const DWORD size = info.dwOSVersionInfoSize;
    record("GetVersionExA(" + joinArgs({size}) + ")");
    if (!version || (size != OSVERSIONINFO_SIZE && size != OSVERSIONINFOEX_SIZE))
        return 0;
    // The classic record's caller has room for the classic fields only.
    if (size == OSVERSIONINFOEX_SIZE)
        info = *version;
    else
        static_cast<OSVERSIONINFO&>(info) = *version;
    info.dwOSVersionInfoSize = size;
    return 1;
}

LONG FakeServices::RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access,
                                 HKEY& result)
{
    record("RegOpenKeyExA(" + joinArgs({root}) + ", " + text(subKey) + ", "
                    + joinArgs({options, access}) + ")");
    if (root != HKEY_LOCAL_MACHINE)
        return ERROR_INVALID_HANDLE;
    const std::string path = lowerCase(subKey ? subKey : "");
    // The root opens even when the registry script is empty; other paths need an entry of their
    // own. Registry calls return their error code directly and leave the last error alone.
    if (!path.empty() && !registry.count(path))
        return ERROR_FILE_NOT_FOUND;
    const HKEY handle = newHandle();
    // Only the path is kept, not the values, so a query sees what the registry holds at that
    // moment.
    openKeys[handle] = path;
    result = handle;
    return ERROR_SUCCESS;
}

LONG FakeServices::RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD& type,
                                    BYTE* data, DWORD& size)
{
    // Only whether reserved was given is logged, as 1 or 0, since an address would differ between
    // runs.
    record("RegQueryValueExA(" + joinArgs({key}) + ", " + text(valueName) + ", "
                    + joinArgs({reserved ? 1 : 0, size}) + ")");
    auto open = openKeys.find(key);
    if (open == openKeys.end())
        return ERROR_INVALID_HANDLE;
    auto keyValues = registry.find(open->second);
    if (keyValues == registry.end())
        return ERROR_FILE_NOT_FOUND;
    // A null name is looked up as the empty name.
    auto value = keyValues->second.find(lowerCase(valueName ? valueName : ""));
    if (value == keyValues->second.end())
        return ERROR_FILE_NOT_FOUND;
    const std::vector<BYTE>& bytes = value->second.data;
    // When the data doesn't fit, only size changes. For the four bytes of "abc" and a size of 3,
    // the caller gets ERROR_MORE_DATA and 4, and can retry with a larger buffer.
    if (bytes.size() > size) {
        size = DWORD(bytes.size());
        return ERROR_MORE_DATA;
    }
    type = value->second.type;
    std::copy(bytes.begin(), bytes.end(), data);
    size = DWORD(bytes.size());
    return ERROR_SUCCESS;
}

LONG FakeServices::RegCloseKey(HKEY key)
{
    record("RegCloseKey(" + joinArgs({key}) + ")");
    // Erasing tells whether the key was open, so closing it twice gives an error the second time.
    if (!openKeys.erase(key))
        return ERROR_INVALID_HANDLE;
    closeOpenHandle(key);
    return ERROR_SUCCESS;
}

BOOL FakeServices::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    (void)window; // the handle differs per run; the log keeps what tests compare
    record("SetWindowPos(" + joinArgs({insertAfter, x, y, cx, cy, flags}) + ")");
    return 1;
}

bool FakeServices::DesktopDrawsTitleBars()
{
    // Answered without a line in calls.
    return desktopDrawsTitleBars;
}

ULONGLONG FakeServices::GetTickCount64()
{
    record("GetTickCount64()");
    const std::lock_guard lock(mutex);
    // Without a script the clock stands at 0. With 10 and 20 scripted, successive calls give 10,
    // 20, 20.
    if (tickCounts.empty())
        return 0;
    const ULONGLONG ticks = tickCounts.front();
    if (tickCounts.size() > 1)
        tickCounts.pop_front();
    return ticks;
}

const FakeProcessFigures* FakeServices::queriedProcess(HANDLE process)
{
    // The id is copied out so that the lock can end before the figures and the snapshot are looked
    // up.
    std::optional<DWORD> processId;
    {
        const std::lock_guard lock(mutex);
        const auto found = processHandles.find(process);
        // Either query right will do. A handle lacking both is reported as invalid, like an
        // unknown one, whereas processWithAccess distinguishes the two cases.
        if (found != processHandles.end()
            && (found->second.access & (PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_QUERY_INFORMATION)))
            processId = found->second.processId;
    }
    if (!processId) {
        fail(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const auto scripted = figures.find(*processId);
    // Holding the shared pointer keeps the set of ids alive during the check, even if the snapshot
    // is replaced meanwhile.
    const std::shared_ptr<const std::set<DWORD>> shown = snapshots.Shown();
    // Fails before a snapshot is shown, for a process it didn't list, and for one without scripted
    // figures.
    if (!shown || !shown->count(*processId) || scripted == figures.end()) {
        fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return &scripted->second;
}

BOOL FakeServices::GetProcessTimes(HANDLE process, FILETIME& creation, FILETIME& exit, FILETIME& kernel,
                                   FILETIME& user)
{
    record("GetProcessTimes(" + joinArgs({process}) + ")");
    const FakeProcessFigures* figures = queriedProcess(process);
    if (!figures)
        return 0;
    creation.ticks = figures->creation;
    exit.ticks = 0;
    kernel.ticks = figures->kernel;
    user.ticks = figures->user;
    return 1;
}

BOOL FakeServices::GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters, DWORD size)
{
    record("GetProcessMemoryInfo(" + joinArgs({process, size}) + ")");
    const FakeProcessFigures* figures = queriedProcess(process);
    if (!figures)
        return 0;
    if (size < PROCESS_MEMORY_COUNTERS_SIZE)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    // Cleared first so that the fields without scripted figures don't keep what the caller had in
    // them.
    counters = PROCESS_MEMORY_COUNTERS{};
    counters.cb = PROCESS_MEMORY_COUNTERS_SIZE;
    counters.WorkingSetSize = figures->workingSet;
    return 1;
}

BOOL FakeServices::OpenProcessToken(HANDLE process, DWORD access, HANDLE& token)
{
    record("OpenProcessToken(" + joinArgs({process, access}) + ")");
    const FakeProcessFigures* figures = queriedProcess(process);
    if (!figures)
        return 0;
    // An empty owner stands for a process whose token can't be opened, even with TOKEN_QUERY
    // requested.
    if (figures->owner.empty() || !(access & TOKEN_QUERY))
        return fail(ERROR_ACCESS_DENIED);
    token = newHandle();
    const std::lock_guard lock(mutex);
    // The token holds its own copy of the owner text, so it still answers after the process handle
    // is closed.
    tokens[token] = figures->owner;
    return 1;
}

BOOL FakeServices::GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                                       TOKEN_USER& information, DWORD size, DWORD& returnedSize)
{
    record("GetTokenInformation(" + joinArgs({token, informationClass, size}) + ")");
    std::optional<std::string> owner;
    {
        const std::lock_guard lock(mutex);
        const auto found = tokens.find(token);
        if (found != tokens.end())
            owner = found->second;
    }
    if (!owner)
        return fail(ERROR_INVALID_HANDLE);
    // The owner is parsed at each query, so a scripted text that is no valid SID shows up here as
    // ERROR_INVALID_PARAMETER, not when the token is opened.
    const std::optional<SID> sid = SidFromText(*owner);
    if (informationClass != TokenUser || !sid)
        return fail(ERROR_INVALID_PARAMETER);
    // The needed size is reported along with the error, so a caller may ask with size 0 first and
    // then allocate.
    if (size < TOKEN_USER_SIZE) {
        returnedSize = TOKEN_USER_SIZE;
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    information = TOKEN_USER{};
    information.User.Sid = *sid;
    returnedSize = TOKEN_USER_SIZE;
    return 1;
}

namespace {

// The callers measure buffers in UTF-16 code units, so a character beyond the first plane takes
// two of them.
std::u16string Utf16(const std::string& utf8) { return QString::fromStdString(utf8).toStdU16String(); }

} // namespace

BOOL FakeServices::LookupAccountSidW(const WCHAR* systemName, const SID& sid, WCHAR* name, DWORD& nameSize,
                                     WCHAR* domain, DWORD& domainSize, SID_NAME_USE& use)
{
    // The binary SID is turned back into text to serve as key, so accounts must be scripted in the
    // form SidText produces.
    const std::string sidText = SidText(sid);
    record("LookupAccountSidW(" + std::string(systemName ? "system" : "null") + ", " + sidText + ", "
           + joinArgs({nameSize, domainSize}) + ")");
    const auto account = accounts.find(sidText);
    if (systemName || account == accounts.end())
        return 0;
    const std::u16string accountName = Utf16(account->second);
    const std::u16string accountDomain = u"FAKEHOST";
    // If either buffer is short, both sizes are set to what is needed, NUL included, and neither
    // buffer is written. The domain FAKEHOST asks for 9; on success its size is 8.
    if (accountName.size() + 1 > nameSize || accountDomain.size() + 1 > domainSize) {
        nameSize = DWORD(accountName.size() + 1);
        domainSize = DWORD(accountDomain.size() + 1);
        return 0;
    }
    std::copy(accountName.c_str(), accountName.c_str() + accountName.size() + 1, name);
    std::copy(accountDomain.c_str(), accountDomain.c_str() + accountDomain.size() + 1, domain);
    nameSize = DWORD(accountName.size());
    domainSize = DWORD(accountDomain.size());
    use = SidTypeUser;
    return 1;
}

BOOL FakeServices::QueryFullProcessImageNameW(HANDLE process, DWORD flags, WCHAR* exeName, DWORD& size)
{
    record("QueryFullProcessImageNameW(" + joinArgs({process, flags, size}) + ")");
    const FakeProcessFigures* figures = queriedProcess(process);
    if (!figures)
        return 0;
    // Only flags of 0 are answered; other values fail like a process without an image name.
    if (figures->imageName.empty() || flags != 0)
        return fail(ERROR_INVALID_PARAMETER);
    const std::u16string image = Utf16(figures->imageName);
    if (image.size() + 1 > size)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::copy(image.c_str(), image.c_str() + image.size() + 1, exeName);
    // The length without the NUL, though the NUL was copied and had to fit.
    size = DWORD(image.size());
    return 1;
}

} // namespace platform
