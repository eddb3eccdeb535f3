// SPDX-License-Identifier: GPL-3.0-or-later
// The window by keyboard alone: Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and
// Ctrl+PgUp switch tabs from wherever the focus is, and Tab walks each tab's
// controls in reading order.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PictureBox.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<frmMain>(fake);
        window->Timer1->stop();
        window->Timer2->stop();
        window->Show();
        // Shortcuts reach only the active window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    int tab() const { return window->SSTab1->Tab(); }
    static void press(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(to, key, modifiers);
    }

    platform::FakeServices fake;
    std::unique_ptr<frmMain> window;
};

TEST_F(Keyboard, CtrlKeysSwitchTabsFromAnyControlAndWrapAround)
{
    struct Case {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Case cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, +1},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, +1},
        // Ctrl+Shift+Tab in each form a platform delivers it (X11, Wayland:
        // Backtab with both modifiers; Windows: Tab with both).
        {"Ctrl+Shift+Tab as Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+Shift+Tab as Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        window->SSTab1->setTab(0);
        int expected = 0;
        // Three steps come round to the first tab again; the list and the
        // slider, which take PgDn and PgUp themselves, have the focus on the way.
        for (int step = 0; step < 3; ++step) {
            QWidget* focused = tab() == 1 ? static_cast<QWidget*>(window->lstTasks)
                : tab() == 2              ? static_cast<QWidget*>(window->sldUpdate)
                                          : static_cast<QWidget*>(window->cmd_sobre);
            focused->setFocus();
            press(focused, c.key, c.modifiers);
            expected = (expected + c.step + 3) % 3;
            EXPECT_EQ(tab(), expected);
        }
    }
}

TEST_F(Keyboard, SwitchingToTheProcessesTabByKeyRebuildsTheList)
{
    window->SSTab1->setTab(0);
    const std::size_t before = fake.callsTo("CreateToolhelp32Snapshot").size();
    press(window->cmd_sobre, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tab(), 1);
    EXPECT_EQ(fake.callsTo("CreateToolhelp32Snapshot").size(), before + 1);
}

TEST_F(Keyboard, TabWalksEachTabInReadingOrder)
{
    QTabBar* tabs = window->SSTab1->tabBar();
    struct Case {
        int tab;
        std::vector<QWidget*> order;
    };
    const Case cases[] = {
        {0, {tabs, window->cmd_sobre, window->Command1}},
        // The list's header takes the focus after its rows: its keys sort
        // and open its menu of columns.
        {1, {tabs, window->lstTasks, window->lstTasks->header(), window->cmdRefresh}},
        {2, {tabs, window->sldUpdate, window->sldStep, window->picBackMemory, window->picBackCPU,
             window->chkShowMemory, window->chkShowCPU, window->picGraph}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        window->SSTab1->setTab(c.tab);
        tabs->setFocus();
        std::vector<QWidget*> walked{QApplication::focusWidget()};
        for (std::size_t i = 1; i <= c.order.size(); ++i) {
            press(QApplication::focusWidget(), Qt::Key_Tab, {});
            walked.push_back(QApplication::focusWidget());
        }
        std::vector<QWidget*> expected = c.order;
        expected.push_back(tabs); // and round again
        EXPECT_EQ(walked, expected);
    }
}

} // namespace
