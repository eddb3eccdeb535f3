// SPDX-License-Identifier: GPL-3.0-or-later
// The tab keys and the About window's keys as a real keyboard sends them,
// through the X server (xdotool on a private desktop, scripts/with-desktop):
// the platform then makes of Ctrl+Shift+Tab what it makes of it for a user,
// not what a test would send.
// On Wayland the same keys reach the window through weston, which runs in a
// window of that X server and takes its keyboard as its seat's; the window
// has the title bar of its own that it has there.

#include "ThisDesktop.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"
#include "shell/frm_sobre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void PressOnKeyboard(const QString& keys)
{
    QProcess tool;
    tool.start("xdotool", {"key", "--clearmodifiers", keys});
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// Notes each key press that reaches a window of the program.
class KeyPresses : public QObject {
public:
    KeyPresses() { qApp->installEventFilter(this); }
    bool seen(Qt::Key key) const { return m_seen.contains(key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWindowType())
            m_seen.insert(Qt::Key(static_cast<QKeyEvent*>(event)->key()));
        return false;
    }

private:
    QSet<Qt::Key> m_seen;
};

// Types a key that does nothing until the window has it: on Wayland a
// shortcut typed in the first moments after the window is activated can
// miss, while the activation is still on its way through the toolkit.
void WaitUntilTheKeyboardReachesTheWindow()
{
    const KeyPresses presses;
    bool reached = false;
    for (int attempt = 0; attempt < 10 && !reached; ++attempt) {
        PressOnKeyboard("shift");
        reached = QTest::qWaitFor([&] { return presses.seen(Qt::Key_Shift); }, 1000);
    }
    ASSERT_TRUE(reached) << "no key from the keyboard reached the window";
}

TEST(RealKeyboard, CtrlTabAndCtrlShiftTabWalkTheTabsFromAnyControl)
{
    platform::FakeServices fake;
    frmMain window(AsOnThisDesktop(fake));
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    WaitUntilTheKeyboardReachesTheWindow();

    struct Case {
        const char* keys;
        int step;
    };
    for (const Case& c : {Case{"ctrl+shift+Tab", -1}, Case{"ctrl+Tab", +1}}) {
        SCOPED_TRACE(c.keys);
        window.SSTab1->setTab(0);
        int expected = 0;
        for (int step = 0; step < 3; ++step) {
            const int tab = window.SSTab1->Tab();
            QWidget* focused = tab == 1 ? static_cast<QWidget*>(window.lstTasks)
                : tab == 2              ? static_cast<QWidget*>(window.sldUpdate)
                                        : static_cast<QWidget*>(window.cmd_sobre);
            focused->setFocus();
            PressOnKeyboard(c.keys);
            expected = (expected + c.step + 3) % 3;
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.SSTab1->Tab() == expected; }, 3000))
                << "on tab " << tab << " the keys left tab " << window.SSTab1->Tab();
        }
    }
}

// Space on "Sobre" opens the About window, which has the keyboard; Escape
// closes it and the keyboard comes back to "Sobre", where Space opens it
// again and the tab keys work: every time. Weston (10, its desktop shell)
// gives the keyboard to no window while the closed window fades out, and
// to the main window only once the fade is over, about a second later: a
// key typed meanwhile reaches no program. The test waits for the
// compositor's hand-back as a user waits for the window to light up.
TEST(RealKeyboard, SpaceOnSobreOpensTheAboutWindowEveryTimeAndTheKeysComeBackAfterIt)
{
    platform::FakeServices fake;
    frmMain window(AsOnThisDesktop(fake));
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    WaitUntilTheKeyboardReachesTheWindow();

    constexpr int Rounds = 6;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        window.SSTab1->setTab(0);
        window.cmd_sobre->setFocus();
        PressOnKeyboard("space");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.aboutWindow() && window.aboutWindow()->isActiveWindow(); },
                                    5000))
            << "Space on \"Sobre\" left no active About window";
        QPointer<frm_sobre> about = window.aboutWindow();
        PressOnKeyboard("Escape");
        ASSERT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 5000)) << "Escape did not close the About window";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.isActiveWindow() && QApplication::focusWidget() == window.cmd_sobre; }, 5000))
            << "the keyboard did not come back to \"Sobre\"";
        PressOnKeyboard("ctrl+Tab");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.SSTab1->Tab() == 1; }, 3000))
            << "Ctrl+Tab after the About window left tab " << window.SSTab1->Tab();
    }
}

} // namespace
