// The tab keys as a real keyboard sends them, through the X server (xdotool
// on a private desktop, scripts/with-desktop): the platform then makes of
// Ctrl+Shift+Tab what it makes of it for a user, not what a test would send.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QProcess>
#include <QPushButton>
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

TEST(RealKeyboard, CtrlTabAndCtrlShiftTabWalkTheTabsFromAnyControl)
{
    platform::FakeServices fake;
    frmMain window(fake);
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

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

} // namespace
