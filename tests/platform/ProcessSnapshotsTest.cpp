// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshots a backend keeps open, and what each thread is shown of them.

#include "platform/ProcessSnapshot.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

ProcessSnapshot Listing(DWORD processId)
{
    PROCESSENTRY32 entry{};
    entry.th32ProcessID = processId;
    return ProcessSnapshot{{entry}, 0};
}

void WalkFromTheStart(ProcessSnapshots<int>& snapshots, HANDLE handle)
{
    PROCESSENTRY32 entry{};
    entry.dwSize = PROCESSENTRY32_SIZE;
    snapshots.Walk(handle, entry, true);
}

TEST(ProcessSnapshots, AWorkersWalkShowsItsSnapshotToTheWorkerAloneUntilClosed)
{
    ProcessSnapshots<int> snapshots;
    snapshots.Open(1, Listing(10), std::make_shared<const int>(10));
    WalkFromTheStart(snapshots, 1);
    snapshots.Close(1);
    ASSERT_EQ(*snapshots.Shown(), 10) << "the closing thread is still shown what it walked";

    auto workers = std::make_shared<const int>(20);
    snapshots.Open(2, Listing(20), workers);
    int shownToTheWorker = 0;
    std::thread worker([&] {
        WalkFromTheStart(snapshots, 2);
        shownToTheWorker = *snapshots.Shown();
    });
    worker.join();
    EXPECT_EQ(shownToTheWorker, 20);
    EXPECT_EQ(*snapshots.Shown(), 10) << "this thread has not walked the worker's snapshot";

    // Let go unseen: nothing keeps what the worker was shown.
    snapshots.Close(2);
    EXPECT_EQ(workers.use_count(), 1);
    EXPECT_EQ(*snapshots.Shown(), 10);
}

} // namespace
