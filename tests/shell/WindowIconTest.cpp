// SPDX-License-Identifier: GPL-3.0-or-later
// The window opens with its built-in picture and takes the icon theme's once
// it is painted, at every size the theme has; without one it keeps the picture.

#include "platform/fake/FakeServices.h"
#include "shell/ApplicationInfo.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QSize BuiltIn(32, 32);
const QSize OnlyInTheTheme(48, 48);

// Shows the window and lets it paint and run what it leaves for after the
// paint, the theme lookup. A window that is never painted never asks the
// theme: the test fails there (ASSERT_NO_FATAL_FAILURE), rather than going on
// to find the built-in picture that it would find either way.
void showAndSettle(frmMain& window)
{
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents(); // the paint
    QCoreApplication::processEvents(); // what it queued
}

class WindowIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(themes.isValid());
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedSearchPaths);
        QIcon::setThemeName(savedThemeName);
    }

    // A hicolor theme with the program's icon at one size only.
    void installThemeIcon()
    {
        const QDir hicolor(themes.filePath(QStringLiteral("hicolor")));
        ASSERT_TRUE(hicolor.mkpath(QStringLiteral("48x48/apps")));
        QFile index(hicolor.filePath(QStringLiteral("index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        index.close();
        QPixmap picture(OnlyInTheTheme);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(hicolor.filePath(QStringLiteral("48x48/apps/") + ApplicationInfo::Id() + ".png")));
    }

    QTemporaryDir themes;
    const QStringList savedSearchPaths = QIcon::themeSearchPaths();
    const QString savedThemeName = QIcon::themeName();
    platform::FakeServices fake;
};

TEST_F(WindowIcon, BuiltInUntilPaintedThenTheThemes)
{
    ASSERT_NO_FATAL_FAILURE(installThemeIcon());
    frmMain window(fake);
    EXPECT_TRUE(window.windowIcon().availableSizes().contains(BuiltIn));
    EXPECT_FALSE(window.windowIcon().availableSizes().contains(OnlyInTheTheme));

    ASSERT_NO_FATAL_FAILURE(showAndSettle(window));
    EXPECT_TRUE(window.windowIcon().availableSizes().contains(OnlyInTheTheme));
}

TEST_F(WindowIcon, BuiltInStaysWithoutAThemeIcon)
{
    frmMain window(fake);
    ASSERT_NO_FATAL_FAILURE(showAndSettle(window));
    EXPECT_TRUE(window.windowIcon().availableSizes().contains(BuiltIn));
}

} // namespace
