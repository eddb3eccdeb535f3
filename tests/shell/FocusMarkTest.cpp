// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keyboard focus is always shows: from the start, before any key
// is pressed, on every control that takes it, under the styles the program
// runs with (Fusion on Linux, the Windows style on Windows).

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test runs once per style name, on a shown main window built over fake services. SetUp
// switches the application's style before it builds the window, and TearDown puts the earlier one
// back, because the style is shared by the whole process. The check compares two pictures of a
// control, with and without the focus, so it depends on no particular mark.
class FocusMark : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Kept by name because setStyle deletes the style object it replaces.
        m_style = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(GetParam()));
        window = std::make_unique<frmMain>(fake);
        window->Timer1->stop();
        window->Timer2->stop();
        window->Show();
        window->activateWindow();
        // QApplication::focusWidget() stays null until a window of the program is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::setStyle(QStyleFactory::create(m_style));
    }

    // Whether control looks different with the focus than without it.
    static bool focusShows(QWidget* control)
    {
        // Qt does not count OtherFocusReason as keyboard navigation, so a mark that waits for a
        // Tab press fails here.
        control->setFocus(Qt::OtherFocusReason);
        const QImage focused = control->grab().toImage();
        control->clearFocus();
        const QImage unfocused = control->grab().toImage();
        control->setFocus(Qt::OtherFocusReason);
        return focused != unfocused;
    }

    platform::FakeServices fake;
    std::unique_ptr<frmMain> window;
    QString m_style;
};

TEST_P(FocusMark, AtStartAControlHasTheFocusAndShowsIt)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the focus";
    EXPECT_EQ(focused->window(), window.get());
    EXPECT_TRUE(focusShows(focused)) << focused->objectName().toStdString();
}

TEST_P(FocusMark, EveryControlOnTheMemoryAndProcessTabsShowsIt)
{
    fake.processes = {platform::FakeServices::process(100, "firefox", 8, 1)};
    // A control on a hidden page cannot take the focus, so its tab is selected before the pictures
    // are taken.
    window->SSTab1->setTab(1);
    window->Tasks().ListTasks();
    EXPECT_TRUE(focusShows(window->lstTasks)) << "the list shows its current row without a key pressed";
    EXPECT_TRUE(focusShows(window->cmdRefresh));
    window->SSTab1->setTab(2);
    for (QWidget* control : std::initializer_list<QWidget*>{window->chkShowMemory, window->chkShowCPU, window->sldUpdate})
        EXPECT_TRUE(focusShows(control)) << control->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, FocusMark, ::testing::Values("Fusion", "Windows"));

} // namespace
