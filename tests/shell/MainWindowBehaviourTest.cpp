// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own behaviour: the load sequence, the size lock, the one
// About window, the exits and always-on-top.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frm_sobre.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs frmMain against a call-recording fake, from the load inside its constructor through
// resizing and the About window to the ways the program ends. Each test builds its own window on
// the fixture's fresh fake, so recorded calls start empty. The helpers search QApplication's
// top-level widgets, a process-wide list, which is why the fixture closes leftover About windows
// before the next test counts them. Closed windows are freed only when deferred deletes are
// flushed, and the exit tests run the real event loop under a watchdog.
int countAboutWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<frm_sobre*>(window))
            ++count;
    return count;
}

// Deletes the windows that closed with WA_DeleteOnClose.
void runDeferredDeletes()
{
    // A null receiver covers every object. Deferred deletes normally wait for control to return to
    // an event loop, which most tests here never start, so without this call a closed window would
    // still exist and be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The About window has no parent widget, so destroying a test's main window does not
        // delete it as a child; it has to be closed here.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<frm_sobre*>(window))
                window->close();
        runDeferredDeletes();
    }

    platform::FakeServices fake;
};

// Returns the first frmMain among the top-level widgets, or null. It works during construction
// because the QWidget base has already registered itself and the cast recognises frmMain once its
// own constructor is running. With two main windows alive the result would be ambiguous.
frmMain* windowBeingBuilt()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<frmMain*>(window))
            return main;
    return nullptr;
}

// Gives the index of the first recorded call to the named function, or -1 if there is none.
// Searching backwards from position 0 is a starts-with test, and the added parenthesis stops
// "SetWindow" from matching "SetWindowPos(...)".
std::ptrdiff_t firstCallTo(const platform::FakeServices& fake, const std::string& name)
{
    for (std::size_t i = 0; i < fake.calls.size(); ++i)
        if (fake.calls[i].rfind(name + "(", 0) == 0)
            return std::ptrdiff_t(i);
    return -1;
}

TEST_F(MainWindow, LoadSetsStartValuesThenCallsTheThreeLoadersInOrder)
{
    // What the window holds at the ticker's first memory sample, inside the load.
    struct AtFirstTick {
        // Every default differs from the value expected later, for example 0 against 177 and -1
        // against 0, so a field that was not filled in fails its check.
        bool seen = false;
        std::int16_t memPrevY = 0, cpuPrevY = 0, memPrevX = -1, cpuPrevX = -1;
        int interval = 0;
        toolkit::VbColor memColor = 0, cpuColor = 0;
        QRect cpuBar, memoryBar;
        int columns[4] = {};
        std::int16_t savedWidth = 0, savedHeight = 0;
    } atTick;
    // The hook writes to atTick by reference during the window's constructor, so it must be
    // installed before the window is built.
    fake.onCall = [&](const std::string& line) {
        // Only the first memory sample is recorded; later ones return here, so values the ticker
        // has moved on cannot overwrite the start values.
        if (atTick.seen || line != "GlobalMemoryStatus()")
            return;
        // The window is still in its constructor, which runs the load.
        frmMain* loading = windowBeingBuilt();
        // A failed assertion leaves only this lambda, not the test. The flag then stays false, and
        // the check after construction stops the test.
        ASSERT_NE(loading, nullptr);
        atTick.seen = true;
        const modTicker& ticker = loading->Ticker();
        atTick.memPrevY = ticker.MemPrevY;
        atTick.cpuPrevY = ticker.CpuPrevY;
        atTick.memPrevX = ticker.MemPrevX;
        atTick.cpuPrevX = ticker.CpuPrevX;
        atTick.interval = loading->Timer1->interval();
        atTick.memColor = ticker.MemColor;
        atTick.cpuColor = ticker.CpuColor;
        atTick.cpuBar = loading->lblBarCPU->geometry();
        atTick.memoryBar = loading->lblBarMemory->geometry();
        for (int column = 0; column < 4; ++column)
            atTick.columns[column] = loading->lstTasks->header()->sectionSize(column);
        atTick.savedWidth = loading->SavedWidth;
        atTick.savedHeight = loading->SavedHeight;
    };

    frmMain window(fake);

    ASSERT_TRUE(atTick.seen) << "the load sequence took no memory sample";
    // The saved size is in twips at 15 per pixel: 7395 / 15 = 493 and 5640 / 15 = 376, the client
    // size in pixels.
    EXPECT_EQ(atTick.savedWidth, 7395);
    EXPECT_EQ(atTick.savedHeight, 5640);
    EXPECT_EQ(atTick.memPrevY, 177);
    EXPECT_EQ(atTick.cpuPrevY, 177);
    EXPECT_EQ(atTick.memPrevX, 0);
    EXPECT_EQ(atTick.cpuPrevX, 0);
    EXPECT_EQ(atTick.interval, 500);
    EXPECT_EQ(atTick.memColor, 0x0000C000u);
    EXPECT_EQ(atTick.cpuColor, 0x0000C0C0u);
    // Each bar covers its whole box: 315 x 2115 twips.
    EXPECT_EQ(atTick.cpuBar, QRect(0, 0, 21, 141));
    EXPECT_EQ(atTick.memoryBar, QRect(0, 0, 21, 141));
    // 1668.75 and 1112.5 twips, turned into pixels by the list view.
    EXPECT_EQ(atTick.columns[0], 111);
    // Fractions are dropped: 1668.75 / 15 = 111.25 gives 111, and 1112.5 / 15 = 74.17 gives 74.
    EXPECT_EQ(atTick.columns[1], 74);
    EXPECT_EQ(atTick.columns[2], 74);
    EXPECT_EQ(atTick.columns[3], 74);

    const auto computerInfo = firstCallTo(fake, "GetComputerNameA");
    const auto ticker = firstCallTo(fake, "GlobalMemoryStatus");
    const auto tasks = firstCallTo(fake, "CreateToolhelp32Snapshot");
    // A missing call has index -1. Checking the first index is enough, because the two comparisons
    // then force the others to be larger and so present as well.
    ASSERT_GE(computerInfo, 0);
    EXPECT_LT(computerInfo, ticker);
    EXPECT_LT(ticker, tasks);

    // Both timers run from the window's creation.
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_TRUE(window.Timer2->isActive());
    EXPECT_EQ(window.Timer2->interval(), 10000);
    // The CPU gauge's own colours stay until a colour is chosen.
    EXPECT_EQ(window.lblBarCPU->backColor(), 0x000000FFu);
    EXPECT_EQ(window.lblLoadCPU->foreColor(), 0x000000FFu);
}

TEST_F(MainWindow, ShowsCentredOnTheFirstTab)
{
    frmMain window(fake);
    // Leaves the first tab before showing, so the later check proves that Show itself goes back to
    // it.
    window.SSTab1->setTab(2);
    window.Show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.SSTab1->Tab(), 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centre of a QRect is rounded to whole pixels, so frame and screen sizes of different
    // parity cannot match exactly.
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(window.frameGeometry().center().y() - screen.center().y()), 2);
}

TEST_F(MainWindow, ResizingSpringsBackToTheLoadedSize)
{
    frmMain window(fake);
    window.Show();
    const QSize loaded = window.size();
    ASSERT_EQ(loaded, QSize(493, 376));

    window.resize(600, 450);
    EXPECT_EQ(window.size(), loaded);
    window.resize(300, 200);
    EXPECT_EQ(window.size(), loaded);
}

TEST_F(MainWindow, MinimizingAndRestoringLandsOnTheLoadedSize)
{
    frmMain window(fake);
    window.Show();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    window.showNormal();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.size(), QSize(493, 376));
}

TEST_F(MainWindow, AMaximisedOrFullScreenStateIsUndone)
{
    frmMain window(fake);
    window.Show();
    for (const Qt::WindowState forced : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(int(forced));
        window.setWindowState(forced);
        // Undone once the platform has said the state is in force.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowState() == Qt::WindowNoState; }, 5000));
        // State and size are awaited separately, since the window system may report them in
        // separate events. The next state is then forced from a normal window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(493, 376); }, 5000));
    }
}

TEST_F(MainWindow, TheWindowAsksForItsFixedSize)
{
    frmMain window(fake);
    EXPECT_EQ(window.minimumSize(), QSize(493, 376));
    EXPECT_EQ(window.maximumSize(), QSize(493, 376));
}

TEST_F(MainWindow, EveryAboutEntryShowsTheOneAboutWindow)
{
    frmMain window(fake);
    window.Show();
    QTest::mouseClick(window.cmd_sobre, Qt::LeftButton);
    frm_sobre* about = window.aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Sobre"));
    EXPECT_EQ(about->size(), QSize(270, 150));
    // The link to the main window is the transient parent of the native window, not widget
    // parentage, so the About window can stay open after the main window closes.
    EXPECT_EQ(about->parentWidget(), nullptr);
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::Tool));
    // The main window's dialog, for the desktop.
    ASSERT_NE(about->windowHandle(), nullptr);
    EXPECT_EQ(about->windowHandle()->transientParent(), window.windowHandle());

    window.mnusobre1->trigger();
    window.mnu_sobre2->trigger();
    QTest::mouseClick(window.cmd_sobre, Qt::LeftButton);
    EXPECT_EQ(window.aboutWindow(), about);
    // The pointer check alone would miss a second About window that the main window does not
    // track.
    EXPECT_EQ(countAboutWindows(), 1);

    // Closing destroys it; the next "Sobre" makes a new one.
    about->close();
    runDeferredDeletes();
    EXPECT_EQ(window.aboutWindow(), nullptr);
    EXPECT_EQ(countAboutWindows(), 0);
    window.mnu_sobre2->trigger();
    EXPECT_NE(window.aboutWindow(), nullptr);
    EXPECT_EQ(countAboutWindows(), 1);
}

TEST_F(MainWindow, TheAboutWindowOpensOverTheMainWindowWithTheIconAndEscapeClosesIt)
{
    frmMain window(fake);
    window.Show();
    // Show centres the main window on the screen, so without this shift an About window centred on
    // the screen would pass too.
    window.move(window.pos() + QPoint(60, -40)); // away from the screen's centre
    QTest::mouseClick(window.cmd_sobre, Qt::LeftButton);
    // QPointer becomes null when the window is destroyed, so it can be tested after Escape without
    // reading a deleted object.
    QPointer<frm_sobre> about = window.aboutWindow();
    ASSERT_TRUE(about);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    const QPoint offset = about->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    EXPECT_FALSE(about->windowIcon().isNull());

    QTest::keyClick(about, Qt::Key_A);
    EXPECT_TRUE(about->isVisible());
    QTest::keyClick(about, Qt::Key_Escape);
    runDeferredDeletes();
    EXPECT_FALSE(about);
}

// Runs the application's event loop until the program ends, at most for a
// few seconds; returns whether it ended by itself.
bool programEndsWithin(int milliseconds)
{
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The loop returns whether the program ended or the watchdog quit it; the flag tells the two
    // apart.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    watchdog.start(milliseconds);
    QApplication::exec();
    return !timedOut;
}

TEST_F(MainWindow, SairClosesTheMainWindowWhileAnOpenAboutWindowKeepsTheProgramRunning)
{
    auto window = std::make_unique<frmMain>(fake);
    window->Show();
    QTest::mouseClick(window->cmd_sobre, Qt::LeftButton);
    QPointer<frm_sobre> about = window->aboutWindow();

    bool mainClosedAboutOpen = false;
    // Queued so that the click happens once exec() is running; a close before that would have no
    // loop to end.
    QTimer::singleShot(0, window.get(), [&] { QTest::mouseClick(window->Command1, Qt::LeftButton); });
    // The About window is the timer's context object: if it were destroyed along with the main
    // window, this callback would not run and mainClosedAboutOpen would stay false.
    QTimer::singleShot(200, about.data(), [&] {
        mainClosedAboutOpen = !window->isVisible() && about && about->isVisible();
        EXPECT_FALSE(window->Timer1->isActive());
        EXPECT_FALSE(window->Timer2->isActive());
        about->close();
    });
    EXPECT_TRUE(programEndsWithin(3000)) << "closing the last window did not end the program";
    EXPECT_TRUE(mainClosedAboutOpen);
}

TEST_F(MainWindow, CloseBoxWithoutAboutWindowEndsTheProgram)
{
    frmMain window(fake);
    window.Show();
    QTimer::singleShot(0, &window, [&] { window.close(); });
    EXPECT_TRUE(programEndsWithin(3000));
}

TEST_F(MainWindow, FileMenuSairEndsAtOnceAndClosesTheAboutWindow)
{
    frmMain window(fake);
    window.Show();
    window.mnusobre1->trigger();
    QPointer<frm_sobre> about = window.aboutWindow();
    ASSERT_TRUE(about);

    QTimer::singleShot(0, &window, [&] { window.mnuExit->trigger(); });
    EXPECT_TRUE(programEndsWithin(3000));
    // The loop may end before the About window's deferred delete is handled, so it is flushed
    // before the pointer is checked.
    runDeferredDeletes();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(about);
}

TEST_F(MainWindow, AlwaysOnTopTogglesThroughSetWindowPos)
{
    frmMain window(fake);
    window.Show();
    // Drops the calls made by construction and Show, leaving just the two toggles to compare.
    fake.calls.clear();

    window.mnuStayOnTop->trigger();
    EXPECT_TRUE(window.mnuStayOnTop->isChecked());
    EXPECT_EQ(window.OnTopState, -1);
    window.mnuStayOnTop->trigger();
    EXPECT_FALSE(window.mnuStayOnTop->isChecked());
    EXPECT_EQ(window.OnTopState, 0);

    // In Win32 terms -1 is HWND_TOPMOST, -2 is HWND_NOTOPMOST, and 3 is SWP_NOSIZE (1) plus
    // SWP_NOMOVE (2).
    EXPECT_EQ(fake.callsTo("SetWindowPos"),
              (std::vector<std::string>{"SetWindowPos(-1, 0, 0, 0, 0, 3)", "SetWindowPos(-2, 0, 0, 0, 0, 3)"}));
}

} // namespace
