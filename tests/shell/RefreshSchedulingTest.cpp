// SPDX-License-Identifier: GPL-3.0-or-later
// When the figures and the task list are refreshed: the ticker's speed and
// pause, and the four occasions that rebuild the task list.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class RefreshScheduling : public ::testing::Test {
protected:
    RefreshScheduling()
    {
        // A rebuild shows the list from a walk of its snapshot on the
        // window's thread (the worker's walk, which reads the rows, may be
        // let go).
        fake.onCall = [this, windowThread = std::this_thread::get_id()](const std::string& call) {
            if (call.rfind("Process32First(", 0) == 0 && std::this_thread::get_id() == windowThread)
                ++m_rebuilds;
        };
        window.Show();
    }

    std::size_t rebuilds() const { return m_rebuilds; }
    std::size_t memorySamples() const { return fake.callsTo("GlobalMemoryStatus").size(); }
    // A tick of a timer, as the timer itself delivers it.
    static void tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout"); }
    // A tick of Timer2, and the rebuild it started, whose snapshot is taken
    // on a worker thread.
    void tenSecondTick()
    {
        tick(window.Timer2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Tasks().RebuildComing(); }, 5000));
    }
    void clickTab(int tab)
    {
        QTabBar* bar = window.SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    std::atomic<std::size_t> m_rebuilds = 0;
    // Declared before the window, which is built on it: members are destroyed in reverse order, so
    // the fake outlives the window.
    platform::FakeServices fake;
    frmMain window{fake};
};

TEST_F(RefreshScheduling, TickerStartsAt500MillisecondsWhileTheSliderShowsFive)
{
    EXPECT_EQ(window.Timer1->interval(), 500);
    EXPECT_EQ(window.sldUpdate->value(), 5);
    EXPECT_TRUE(window.Timer1->isActive());
}

TEST_F(RefreshScheduling, SliderSetsTheTickerFrom100To1100Milliseconds)
{
    window.sldUpdate->setFocus();
    QTest::keyClick(window.sldUpdate, Qt::Key_Home);
    ASSERT_EQ(window.sldUpdate->value(), 0);
    // Each Right key moves the slider one step, so value 0 expects 100 ms, 4 expects 500 and 10
    // expects 1100. The last key is pressed at the top end, where the slider must stay, hence the
    // check after the loop.
    for (int value = 0; value <= 10; ++value) {
        EXPECT_EQ(window.Timer1->interval(), (value + 1) * 100) << "slider at " << value;
        QTest::keyClick(window.sldUpdate, Qt::Key_Right);
    }
    EXPECT_EQ(window.Timer1->interval(), 1100);
}

TEST_F(RefreshScheduling, PauseStopsTheTickerAndChecksTheEntryThenResumes)
{
    window.mnuPause->trigger();
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(window.mnuPause->isChecked());

    window.mnuPause->trigger();
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_FALSE(window.mnuPause->isChecked());
}

TEST_F(RefreshScheduling, SliderMovedWhilePausedGovernsTheTicksAfterTheResume)
{
    window.mnuPause->trigger();
    window.sldUpdate->setFocus();
    // End takes the slider to 10, so the interval becomes (10 + 1) * 100 = 1100 ms, and setting it
    // must not start the stopped timer.
    QTest::keyClick(window.sldUpdate, Qt::Key_End);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1100);

    window.mnuPause->trigger();
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1100);
}

TEST_F(RefreshScheduling, EachTickerTickTakesOneMemorySample)
{
    const std::size_t before = memorySamples();
    // No wait stands between the two readings, so the ticker's own timeouts add no sample to the
    // two asked for here.
    tick(window.Timer1);
    tick(window.Timer1);
    EXPECT_EQ(memorySamples(), before + 2);
}

TEST_F(RefreshScheduling, TenSecondRebuildHappensOnlyWhileTheProcessesTabIsShown)
{
    for (const int tab : {0, 2, 1, 0}) {
        window.SSTab1->setTab(tab);
        // Read after the tab is set, because selecting tab 1 rebuilds the list by itself and would
        // be counted as the tick's work.
        const std::size_t before = rebuilds();
        tenSecondTick();
        EXPECT_EQ(rebuilds(), before + (tab == 1 ? 1 : 0)) << "tab " << tab;
    }
    // Skipping a tick leaves the timer running on its own rhythm.
    EXPECT_TRUE(window.Timer2->isActive());
}

TEST_F(RefreshScheduling, WhilePausedTheTaskListIsStillRebuiltEveryTenSeconds)
{
    window.SSTab1->setTab(1);
    window.mnuPause->trigger();
    // The wait inside tenSecondTick would let a running ticker take samples, so the pause must
    // come before this reading.
    const std::size_t samples = memorySamples();
    const std::size_t before = rebuilds();
    tenSecondTick();
    EXPECT_EQ(rebuilds(), before + 1);
    EXPECT_EQ(memorySamples(), samples);
}

TEST_F(RefreshScheduling, OnlySelectingTheProcessesTabRebuildsTheList)
{
    const std::size_t before = rebuilds();
    clickTab(2);
    EXPECT_EQ(rebuilds(), before);
    clickTab(1);
    EXPECT_EQ(window.SSTab1->Tab(), 1);
    // Checked without a wait: this rebuild is done by the time the click returns, unlike the one
    // Timer2 starts.
    EXPECT_EQ(rebuilds(), before + 1);
    clickTab(0);
    EXPECT_EQ(rebuilds(), before + 1);
}

TEST_F(RefreshScheduling, AtualizarRebuildsAtOnceAndLeavesTheTenSecondRhythmAlone)
{
    window.SSTab1->setTab(1);
    const std::size_t before = rebuilds();
    // A restart would put back the whole interval: with 9400 ms left before the click, about 10000
    // would be left after it.
    const int remaining = window.Timer2->remainingTime();
    QTest::mouseClick(window.cmdRefresh, Qt::LeftButton);
    EXPECT_EQ(rebuilds(), before + 1);
    // Not restarted: no more time left than before the click.
    EXPECT_LE(window.Timer2->remainingTime(), remaining);
}

TEST_F(RefreshScheduling, TenSecondRebuildIsSkippedWhileTheTaskMenuIsOpen)
{
    window.SSTab1->setTab(1);
    // popup() returns at once, where exec() would hold the test until the menu closed.
    window.mnuPopupTasks->popup(window.mapToGlobal(QPoint(50, 50)));
    ASSERT_TRUE(window.mnuPopupTasks->isVisible());
    const std::size_t before = rebuilds();
    tenSecondTick();
    EXPECT_EQ(rebuilds(), before);

    window.mnuPopupTasks->close();
    tenSecondTick();
    // One more, not two: the tick skipped under the menu is not made up for later.
    EXPECT_EQ(rebuilds(), before + 1);
}

} // namespace
