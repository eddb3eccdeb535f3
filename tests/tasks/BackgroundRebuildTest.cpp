// SPDX-License-Identifier: GPL-3.0-or-later
// The ten-second rebuild: its snapshot is taken on a worker thread while the
// window goes on, and the list is filled on the window's thread only if it
// may still change when the snapshot is handed over.

#include "TaskWindowFixture.h"

#include <QPushButton>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using platform::PROCESSENTRY32;

namespace {

// Holds the snapshot being taken on the worker thread until it is opened;
// calls on the window's thread pass.
class Gate {
public:
    void passOrWait()
    {
        if (std::this_thread::get_id() == m_windowThread)
            return;
        std::unique_lock lock(m_mutex);
        m_waiting = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    bool someoneWaits()
    {
        const std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    void open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_open = m_waiting = false;
    }

private:
    const std::thread::id m_windowThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_waiting = false;
    bool m_open = false;
};

class BackgroundRebuild : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        window->Timer2->stop();
        listProcesses({Process(10, "shown")});
    }
    void TearDown() override
    {
        fake.onCall = nullptr;
        gate.open();
    }

    // A ten-second tick whose snapshot waits at the gate on the worker
    // thread, with the processes it will list.
    void tickHeldAtTheGate(std::vector<PROCESSENTRY32> processes)
    {
        fake.processes = std::move(processes);
        fake.onCall = [this](const std::string& call) {
            if (call.rfind("CreateToolhelp32Snapshot(", 0) != 0)
                return;
            takenOn = std::this_thread::get_id();
            gate.passOrWait();
        };
        window->Timer2_Timer();
        ASSERT_TRUE(QTest::qWaitFor([this] { return gate.someoneWaits(); }, 5000));
    }

    Gate gate;
    std::thread::id takenOn;
};

TEST_F(BackgroundRebuild, TheSnapshotIsTakenOnAWorkerWhileTheWindowAnswers)
{
    std::thread::id walkedOn;
    tickHeldAtTheGate({Process(20, "new"), Process(21, "newer")});
    fake.onCall = [&](const std::string& call) {
        if (call.rfind("Process32First(", 0) == 0)
            walkedOn = std::this_thread::get_id();
    };

    // The window's events run while the worker reads the processes.
    bool answered = false;
    QTimer::singleShot(0, window.get(), [&] { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    EXPECT_EQ(column(0), (QStringList{"shown", ""})) << "the list stays as it was meanwhile";

    gate.open();
    waitForTheRebuildComing();
    EXPECT_EQ(column(0), (QStringList{"new", "newer", ""}));
    EXPECT_EQ(window->lblProcesses->text(), "2");
    EXPECT_EQ(walkedOn, std::this_thread::get_id()) << "the window's thread walks the snapshot it shows";
    EXPECT_NE(takenOn, std::this_thread::get_id()) << "the snapshot was taken on another thread";
    EXPECT_EQ(fake.openHandleCount(), 0);
}

TEST_F(BackgroundRebuild, TheColumnsFiguresAreReadOnTheWorkerWithTheSnapshot)
{
    fake.figures[20] = {200, 0, 0, 2048 * 1024, "S-1-5-18", "new.exe --flag"};
    fake.accounts["S-1-5-18"] = "SYSTEM";
    for (int index = 1; index <= tasks::OptionalColumnCount; ++index)
        window->Tasks().mnuColumn_Click(index);
    std::mutex askedMutex;
    std::set<std::thread::id> askedOn;
    tickHeldAtTheGate({Process(20, "new")});
    fake.onCall = [&](const std::string& call) {
        for (const char* figureCall : {"OpenProcess(", "GetProcessTimes(", "GetProcessMemoryInfo(",
                                       "OpenProcessToken(", "LookupAccountSidW(", "QueryFullProcessImageNameW(",
                                       "GetTickCount64("})
            if (call.rfind(figureCall, 0) == 0) {
                const std::lock_guard lock(askedMutex);
                askedOn.insert(std::this_thread::get_id());
            }
    };
    gate.open();
    waitForTheRebuildComing();

    EXPECT_EQ(window->lstTasks->text(0, 5), "2,048") << "the memory column";
    EXPECT_EQ(window->lstTasks->text(0, 6), "SYSTEM");
    EXPECT_EQ(window->lstTasks->text(0, 7), "new.exe --flag");
    EXPECT_EQ(askedOn, std::set{takenOn}) << "every figure was asked for on the worker thread alone";
    EXPECT_EQ(fake.openHandleCount(), 0);
}

TEST_F(BackgroundRebuild, ASnapshotHandedOverWhenTheListMayNotChangeIsLetGo)
{
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        QStringList shownAfter;
    };
    const Case cases[] = {
        {"the task menu opened", [&] { window->mnuPopupTasks->popup(window->mapToGlobal(QPoint(50, 50))); },
         {"shown", ""}},
        {"another tab selected", [&] { window->SSTab1->setTab(2); }, {"shown", ""}},
        // The snapshot on its way is older than the one "Atualizar" shows.
        {"a rebuild in between",
         [&] {
             fake.processes = {Process(30, "refreshed")};
             QTest::mouseClick(window->cmdRefresh, Qt::LeftButton);
             fake.processes = {Process(20, "background")};
         },
         {"refreshed", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->SSTab1->setTab(1);
        listProcesses({Process(10, "shown")});
        gate.close();
        tickHeldAtTheGate({Process(20, "background")});
        c.meanwhile();
        gate.open();
        waitForTheRebuildComing();
        EXPECT_EQ(column(0), c.shownAfter);
        EXPECT_EQ(fake.openHandleCount(), 0) << "the snapshot let go is closed";
        window->mnuPopupTasks->close();
    }
}

TEST_F(BackgroundRebuild, AWindowClosedWhileTheSnapshotIsTakenLeavesNothingOpen)
{
    tickHeldAtTheGate({Process(20, "new")});
    // The window waits for the worker as it goes; the worker goes on a
    // little later.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.open();
    });
    window.reset();
    opener.join();
    EXPECT_EQ(fake.openHandleCount(), 0);
}

} // namespace
