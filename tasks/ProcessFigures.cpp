// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/ProcessFigures.h"

#include "platform/Sid.h"
#include "platform/toolkit/DisplayText.h"

#include <algorithm>
#include <cstring>

using namespace platform;

namespace tasks {

namespace {

// Room for a Linux command line, which the backend cuts to a length, and
// for most Windows paths; the buffer grows for a longer path, up to the
// longest Windows has (32 767 units and the NUL).
constexpr DWORD ImageNameRoom = COMMAND_LINE_KEPT_LENGTH + 1;
constexpr DWORD ImageNameRoomLimit = 32768;
// What the backend keeps of a command line shows as the whole would: the
// display text is cut no later.
static_assert(COMMAND_LINE_KEPT_LENGTH >= toolkit::DisplayTextLength);

} // namespace

ProcessFigureReader::ProcessFigureReader(SystemServices& services, const FiguresWanted& wanted)
    : m_services(services)
    , m_wanted(wanted)
    , m_imageName(wanted.imageName ? ImageNameRoom : 0, u'\0')
{
}

ProcessFigures ProcessFigureReader::read(DWORD processId)
{
    ProcessFigures figures;
    const HANDLE process = m_services.OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, 0, processId);
    if (!process)
        return figures;
    if (m_wanted.times) {
        FILETIME creation, exit, kernel, user;
        if (m_services.GetProcessTimes(process, creation, exit, kernel, user)) {
            figures.creation = creation.ticks;
            figures.cpuTime = kernel.ticks + user.ticks;
        }
    }
    if (m_wanted.memory) {
        PROCESS_MEMORY_COUNTERS counters;
        counters.cb = PROCESS_MEMORY_COUNTERS_SIZE;
        if (m_services.GetProcessMemoryInfo(process, counters, PROCESS_MEMORY_COUNTERS_SIZE))
            figures.workingSet = counters.WorkingSetSize;
    }
    if (m_wanted.owner)
        figures.owner = owner(process);
    // The constructor gives the buffer room only under this same flag; doubling a size of 0 would
    // never grow it.
    if (m_wanted.imageName)
        figures.imageName = imageName(process);
    m_services.CloseHandle(process);
    return figures;
}

std::optional<QString> ProcessFigureReader::imageName(HANDLE process)
{
    for (;;) {
        // The call takes size as the room and returns the text's length in it, so each attempt
        // sets it anew.
        DWORD size = DWORD(m_imageName.size());
        if (m_services.QueryFullProcessImageNameW(process, 0, m_imageName.data(), size))
            return toolkit::DisplayText(QStringView(m_imageName.data(), qsizetype(size)));
        // Only a buffer that is too small earns another try. Doubling from 1024 reaches the limit
        // of 8,388,608 after 13 steps, and a failure at that size ends the loop.
        if (m_services.GetLastError() != DWORD(ERROR_INSUFFICIENT_BUFFER) || m_imageName.size() >= ImageNameRoomLimit)
            return std::nullopt;
        m_imageName.resize(m_imageName.size() * 2);
    }
}

std::optional<SID> ProcessFigureReader::owner(HANDLE process)
{
    HANDLE token = 0;
    if (!m_services.OpenProcessToken(process, TOKEN_QUERY, token))
        return std::nullopt;
    TOKEN_USER user;
    DWORD written = 0;
    const BOOL known = m_services.GetTokenInformation(token, TokenUser, user, TOKEN_USER_SIZE, written);
    // Closed before the result is looked at, so a failed query leaves no token open.
    m_services.CloseHandle(token);
    return known ? std::optional(user.User.Sid) : std::nullopt;
}

bool ProcessFigureReader::SidOrder::operator()(const SID& a, const SID& b) const
{
    return std::memcmp(&a, &b, sizeof(SID)) < 0;
}

QString ProcessFigureReader::accountName(const SID& sid)
{
    // The record is compared whole: the sub-authorities a SID does not use
    // are zero, as GetTokenInformation leaves them.
    const auto known = m_accountNames.find(sid);
    if (known != m_accountNames.end())
        return known->second;
    // A fallback number or SID text is stored too, so an account without a name is also looked up
    // once.
    return m_accountNames.emplace(sid, toolkit::DisplayText(askAccountName(sid))).first->second;
}

QString ProcessFigureReader::askAccountName(const SID& sid)
{
    // Most names fit at once; the call tells the room a longer one needs.
    DWORD nameRoom = 64;
    DWORD domainRoom = 64;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::u16string name(nameRoom, u'\0');
        std::u16string domain(domainRoom, u'\0');
        DWORD nameSize = nameRoom;
        DWORD domainSize = domainRoom;
        SID_NAME_USE use = 0;
        if (m_services.LookupAccountSidW(nullptr, sid, name.data(), nameSize, domain.data(), domainSize, use))
            return QString::fromUtf16(name.data(), qsizetype(nameSize));
        // A failure that asks for no more room has another cause, which a second try would not
        // cure. A name that needs 100 characters sets nameSize to 100, and the next try has that
        // room.
        if (nameSize <= nameRoom && domainSize <= domainRoom)
            break;
        nameRoom = std::max(nameRoom, nameSize);
        domainRoom = std::max(domainRoom, domainSize);
    }
    if (const std::optional<DWORD> user = UnixUserOfSid(sid))
        return QString::number(*user);
    return QString::fromStdString(SidText(sid));
}

} // namespace tasks
