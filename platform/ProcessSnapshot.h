// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processes of one snapshot and the walk over them that Process32First
// and Process32Next share, in every backend, and the open snapshots of a
// backend under the handles it gave them.

#include "platform/Records.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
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

// What a backend keeps of a snapshot's processes for the commands, beside
// the entries it hands out; nothing by default.
struct NoListing {};

// The open snapshots of a backend, each with what the backend keeps of its
// processes (Listing), and the listing each thread was shown: that of the
// snapshot whose walk from its first entry that thread began last. The task
// list fills its rows from that walk, so the commands on its rows answer to
// that listing; a snapshot taken and walked meanwhile on a worker thread, to
// read its processes' figures there, changes nothing for them until the
// list's own thread walks it too. The worker's view goes when the snapshot
// is closed (the list's thread closes it, after its walk or unseen); the
// closing thread's own view outlives the handle. Safe to use from several
// threads at once.
template <typename Listing = NoListing>
class ProcessSnapshots {
public:
    void Open(HANDLE handle, ProcessSnapshot snapshot,
              std::shared_ptr<const Listing> listing = std::make_shared<const Listing>())
    {
        const std::lock_guard lock(m_mutex);
        m_open.insert_or_assign(handle, OpenSnapshot{std::move(snapshot), std::move(listing)});
    }
    // The walk of the snapshot under that handle; zero for any other handle.
    // A walk from the start shows the snapshot to the calling thread.
    BOOL Walk(HANDLE handle, PROCESSENTRY32& entry, bool fromStart)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_open.find(handle);
        if (found == m_open.end())
            return 0;
        if (fromStart && entry.dwSize == PROCESSENTRY32_SIZE)
            m_shown.insert_or_assign(std::this_thread::get_id(), found->second.listing);
        return found->second.snapshot.Walk(entry, fromStart);
    }
    // Whether the handle was an open snapshot's; it is closed now, and no
    // other thread is shown it any longer.
    bool Close(HANDLE handle)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_open.find(handle);
        if (found == m_open.end())
            return false;
        const std::thread::id closing = std::this_thread::get_id();
        std::erase_if(m_shown, [&](const auto& view) {
            return view.first != closing && view.second == found->second.listing;
        });
        m_open.erase(found);
        return true;
    }
    // The listing shown to the calling thread; none before its first walk.
    std::shared_ptr<const Listing> Shown() const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_shown.find(std::this_thread::get_id());
        return found != m_shown.end() ? found->second : nullptr;
    }

private:
    struct OpenSnapshot {
        ProcessSnapshot snapshot;
        std::shared_ptr<const Listing> listing;
    };

    mutable std::mutex m_mutex;
    std::map<HANDLE, OpenSnapshot> m_open;
    std::map<std::thread::id, std::shared_ptr<const Listing>> m_shown;
};

} // namespace platform
