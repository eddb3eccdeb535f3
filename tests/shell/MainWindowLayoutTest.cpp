#include "platform/fake/FakeServices.h"
#include "shell/frmMain.h"

#include <gtest/gtest.h>

TEST(MainWindowLayout, Builds)
{
    platform::FakeServices fake;
    frmMain window(fake);
    EXPECT_EQ(window.objectName(), "frmMain");
}
