#pragma once
// The processes of one snapshot and the walk over them that Process32First
// and Process32Next share, in every backend, and the open snapshots of a
// backend under the handles it gave them.

#include "platform/Records.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace platform {

struct ProcessSnapshot {
    std::vector<PROCESSENTRY32> entries;
    std::size_t next = 0;

    // Copies the next entry (the first when fromStart) into entry and
    // returns nonzero; zero when no entry is left or when the caller did not
    // set entry.dwSize to the record's size.
    BOOL Walk(PROCESSENTRY32& entry, bool fromStart)
    {
        if (entry.dwSize != PROCESSENTRY32_SIZE)
            return 0;
        if (fromStart)
            next = 0;
        if (next >= entries.size())
            return 0;
        entry = entries[next++];
        entry.dwSize = PROCESSENTRY32_SIZE;
        return 1;
    }
};

class ProcessSnapshots {
public:
    void Open(HANDLE handle, ProcessSnapshot snapshot) { m_open[handle] = std::move(snapshot); }
    // The walk of the snapshot under that handle; zero for any other handle.
    BOOL Walk(HANDLE handle, PROCESSENTRY32& entry, bool fromStart)
    {
        const auto found = m_open.find(handle);
        return found == m_open.end() ? 0 : found->second.Walk(entry, fromStart);
    }
    // Whether the handle was an open snapshot's; it is closed now.
    bool Close(HANDLE handle) { return m_open.erase(handle) > 0; }

private:
    std::map<HANDLE, ProcessSnapshot> m_open;
};

} // namespace platform
