// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the tests on a real desktop: the fake answers whether the desktop
// draws the title bars as the program's own services answer there, so that
// the window under test has the title bar a user sees (its own on weston
// and mutter).

#include "platform/NativeServices.h"
#include "platform/fake/FakeServices.h"

inline platform::FakeServices& AsOnThisDesktop(platform::FakeServices& fake)
{
    fake.desktopDrawsTitleBars = platform::CreateNativeServices()->DesktopDrawsTitleBars();
    return fake;
}
