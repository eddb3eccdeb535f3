#pragma once
// The processes of one snapshot and the walk over them that Process32First
// and Process32Next share, in every backend.

#include "platform/Records.h"

#include <cstddef>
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

} // namespace platform
