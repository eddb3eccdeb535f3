// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the optional columns of the task list show of one process, read
// through the seam's calls with one handle of query access: its times, its
// working set, the user it runs as and what it runs. Each figure is read only
// when a shown column needs it; one the system does not give is left out.

#include "platform/SystemServices.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace tasks {

struct FiguresWanted {
    bool times = false;
    bool memory = false;
    bool owner = false;
    bool imageName = false;
    bool any() const { return times || memory || owner || imageName; }
};

struct ProcessFigures {
    std::optional<platform::ULONGLONG> creation; // 100-nanosecond units
    std::optional<platform::ULONGLONG> cpuTime;  // kernel and user, 100-nanosecond units
    std::optional<platform::ULONGLONG> workingSet; // bytes
    std::optional<platform::SID> owner;
    // The command line (the program's full path on Windows before 8.1), as
    // display text (toolkit::DisplayText).
    std::optional<QString> imageName;
};

// Reads the figures of the processes of one rebuild. Each account's name is
// asked of the system once per reader, so a rebuild with a fresh reader
// shows renamed accounts anew.
class ProcessFigureReader {
public:
    ProcessFigureReader(platform::SystemServices& services, const FiguresWanted& wanted);

    // Opens the process once (PROCESS_QUERY_LIMITED_INFORMATION) and reads
    // what is wanted; nothing when it cannot be opened.
    ProcessFigures read(platform::DWORD processId);
    // The account's name as display text; for a SID that names no account,
    // the Unix user's number (as ps shows it) or the SID's text.
    QString accountName(const platform::SID& sid);

private:
    std::optional<QString> imageName(platform::HANDLE process);
    std::optional<platform::SID> owner(platform::HANDLE process);
    QString askAccountName(const platform::SID& sid);

    platform::SystemServices& m_services;
    FiguresWanted m_wanted;
    std::u16string m_imageName; // room for the texts, kept from one process to the next
    // By the SID's bytes, compared whole.
    struct SidOrder {
        bool operator()(const platform::SID& a, const platform::SID& b) const;
    };
    std::map<platform::SID, QString, SidOrder> m_accountNames;
};

} // namespace tasks
