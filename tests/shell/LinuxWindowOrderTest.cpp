// SPDX-License-Identifier: GPL-3.0-or-later
// Always-on-top on Linux: the backend's SetWindowPos on a real window.

#include "platform/fake/FakeServices.h"
#include "platform/linux/LinuxServices.h"
#include "shell/frmMain.h"

#include <gtest/gtest.h>

namespace {

// Drives the real Linux SetWindowPos against a shown frmMain, whose own services are a fake: first
// raised to topmost, then lowered again, and finally called with a zero handle, which must report
// failure by returning 0.
TEST(WindowOrder, StayOnTopFollowsSetWindowPosAndKeepsPlaceAndSize)
{
    platform::FakeServices fake;
    frmMain window(fake);
    window.Show();
    window.move(40, 30);
    const QRect place = window.geometry();

    platform::LinuxServices native;
    const platform::UINT keep = platform::SWP_NOSIZE | platform::SWP_NOMOVE;
    EXPECT_NE(native.SetWindowPos(window.hWnd(), platform::HWND_TOPMOST, 0, 0, 0, 0, keep), 0);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a visible widget when its window flags change, so a backend that sets the flag must
    // also show the window again.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), place);

    EXPECT_NE(native.SetWindowPos(window.hWnd(), platform::HWND_NOTOPMOST, 0, 0, 0, 0, keep), 0);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), place);

    EXPECT_EQ(native.SetWindowPos(0, platform::HWND_TOPMOST, 0, 0, 0, 0, keep), 0);
}

} // namespace
