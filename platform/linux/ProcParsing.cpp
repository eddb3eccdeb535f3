// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ProcParsing.h"

#include "platform/linux/ProcText.h"

#include <cstring>

namespace platform::linux_backend {

namespace {

// The fields after the name, counted as proc(5) counts them: the name is
// field 2, so the text after ")" starts with field 3.
constexpr int FirstFieldAfterName = 3;
constexpr int ParentField = 4;
constexpr int FlagsField = 9;
constexpr int UserTimeField = 14;
constexpr int SystemTimeField = 15;
constexpr int NiceField = 19;
constexpr int ThreadsField = 20;
constexpr int StartTimeField = 22;
constexpr int ResidentField = 24;
constexpr int PolicyField = 41;
constexpr unsigned KernelThreadFlag = 0x00200000; // PF_KTHREAD

bool IsSeparator(char c)
{
    return c == ' ' || c == '\n';
}

// The fields of the text after the name, one at a time: the runs of
// characters between blanks and line ends.
class StatFields {
public:
    explicit StatFields(std::string_view text)
        : m_next(text.data())
        , m_end(text.data() + text.size())
    {
    }
    // The next field; empty once the text has no more.
    std::string_view next()
    {
        while (m_next != m_end && IsSeparator(*m_next))
            ++m_next;
        const char* const start = m_next;
        while (m_next != m_end && !IsSeparator(*m_next))
            ++m_next;
        return {start, std::size_t(m_next - start)};
    }

private:
    const char* m_next;
    const char* m_end;
};

template <typename Number>
bool ReadNumber(std::string_view text, Number& value)
{
    const std::optional<Number> number = WholeNumber<Number>(text);
    if (number)
        value = *number;
    return number.has_value();
}

} // namespace

std::optional<ProcStat> ParseProcStat(std::string_view content)
{
    const std::size_t open = content.find('(');
    // memrchr, where string_view's rfind steps back a byte at a time over
    // the whole line that follows the name.
    const auto* close = static_cast<const char*>(::memrchr(content.data(), ')', content.size()));
    if (open == std::string_view::npos || !close || close < content.data() + open)
        return std::nullopt;
    const auto nameEnd = std::size_t(close - content.data());

    ProcStat stat;
    stat.name = std::string(content.substr(open + 1, nameEnd - open - 1));

    StatFields fields(content.substr(nameEnd + 1));
    for (int field = FirstFieldAfterName; field <= PolicyField; ++field) {
        const std::string_view text = fields.next();
        if (text.empty())
            return std::nullopt;
        bool read = true;
        switch (field) {
        case ParentField: read = ReadNumber(text, stat.parentId); break;
        case FlagsField: read = ReadNumber(text, stat.flags); break;
        case UserTimeField: read = ReadNumber(text, stat.userTime); break;
        case SystemTimeField: read = ReadNumber(text, stat.systemTime); break;
        case NiceField: read = ReadNumber(text, stat.nice); break;
        case ThreadsField: read = ReadNumber(text, stat.threads); break;
        case StartTimeField: read = ReadNumber(text, stat.startTime); break;
        case ResidentField: read = ReadNumber(text, stat.residentPages); break;
        case PolicyField: read = ReadNumber(text, stat.policy); break;
        default: break;
        }
        if (!read)
            return std::nullopt;
    }
    return stat;
}

namespace {

// The value of a "Field:\tvalue" line of a status file, without its blanks;
// none when the file has no such line.
std::optional<std::string_view> StatusValue(std::string_view status, std::string_view field)
{
    std::optional<std::string_view> value;
    ForEachLine(status, [&value, field](std::string_view line) {
        if (line.size() <= field.size() || !line.starts_with(field) || line[field.size()] != ':')
            return true;
        value = Trimmed(line.substr(field.size() + 1));
        return false;
    });
    return value;
}

} // namespace

std::optional<long> ParseStatusNumber(std::string_view status, std::string_view field)
{
    const std::optional<std::string_view> value = StatusValue(status, field);
    return value ? WholeNumber<long>(*value) : std::nullopt;
}

bool ListsOwnIds(std::string_view selfStatus, long ownId)
{
    // NSpid holds the reader's id in each namespace from the /proc's own
    // down to the reader's: one id alone, and the reader's, only when the
    // two namespaces are one.
    if (const std::optional<std::string_view> namespaceIds = StatusValue(selfStatus, "NSpid"))
        return WholeNumber<long>(*namespaceIds) == ownId;
    return ParseStatusNumber(selfStatus, "Pid") == ownId;
}

bool IsKernelThread(const ProcStat& stat)
{
    return (stat.flags & KernelThreadFlag) != 0;
}

// The kernel cuts a process name to 15 bytes, so the fuller one is taken from argument 0 when its
// last path component begins with the kernel's name. With gnome-terminal- and
// /usr/libexec/gnome-terminal-server the result is gnome-terminal-server. An empty command line,
// or an argument 0 that names something else, leaves the kernel's name.
std::string ListedName(std::string_view kernelName, std::string_view cmdline)
{
    const std::string_view argument0 = cmdline.substr(0, cmdline.find('\0'));
    const std::size_t slash = argument0.rfind('/');
    const std::string_view lastComponent = slash == std::string_view::npos ? argument0 : argument0.substr(slash + 1);
    if (!lastComponent.empty() && lastComponent.substr(0, kernelName.size()) == kernelName)
        return std::string(lastComponent);
    return std::string(kernelName);
}

void CopyExeFile(std::string_view name, char (&exeFile)[MAX_PATH])
{
    // One byte is held back for the terminator. Zeroing the whole remainder, not just one byte,
    // leaves nothing of the array's earlier content behind the name.
    const std::size_t length = CutUtf8(name, MAX_PATH - 1).size();
    std::memcpy(exeFile, name.data(), length);
    std::memset(exeFile + length, 0, MAX_PATH - length);
}

bool IsRealTimePolicy(unsigned policy)
{
    return policy == PolicyFifo || policy == PolicyRoundRobin;
}

// The order of the tests matters. A real-time policy gives 24 whatever the nice value, and nice
// -20 does too unless the policy is idle, which gives 4 even then. For other policies nice 1 and
// up gives 4, -19 to -1 gives 13, and 0 gives 8.
LONG BasePriority(long nice, unsigned policy)
{
    if (IsRealTimePolicy(policy) || (policy != PolicyIdle && nice <= -20))
        return 24;
    if (policy == PolicyIdle || nice > 0)
        return 4;
    if (nice < 0)
        return 13;
    return 8;
}

// Under a policy that is neither real-time nor idle, BasePriority maps these values back to
// distinct levels: -20 to 24, -10 to 13, 0 to 8 and 19 to 4. A class without a case here gives
// nothing.
std::optional<int> NiceForPriorityClass(DWORD priorityClass)
{
    switch (priorityClass) {
    case REALTIME_PRIORITY_CLASS: return -20;
    case HIGH_PRIORITY_CLASS: return -10;
    case NORMAL_PRIORITY_CLASS: return 0;
    case IDLE_PRIORITY_CLASS: return 19;
    default: return std::nullopt;
    }
}

} // namespace platform::linux_backend
