// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar the windows draw themselves where the desktop draws none
// (weston, mutter): the buttons the windows have elsewhere and nothing
// more, for the pointer, the keyboard and a screen reader, in any palette,
// above a client area that keeps its size and every control its place.
// Where the desktop draws the title bars, the windows have none of their own.

#include "Palettes.h"
#include "platform/fake/FakeServices.h"
#include "platform/toolkit/TitleBar.h"
#include "shell/frmMain.h"
#include "shell/frm_sobre.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

platform::FakeServices& LeavingTheTitleBars(platform::FakeServices& fake)
{
    fake.desktopDrawsTitleBars = false;
    return fake;
}

// A window on a desktop that draws the title bars, and one on a desktop
// that leaves them to the program.
class OwnTitleBar : public ::testing::Test {
protected:
    platform::FakeServices drawingFake;
    frmMain onDrawingDesktop{drawingFake};
    platform::FakeServices leavingFake;
    frmMain window{LeavingTheTitleBars(leavingFake)};
};

// The names of the controls Tab reaches, in the order it reaches them.
QStringList TabOrder(QWidget& window)
{
    QStringList names;
    for (QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus)
            names << next->objectName();
    return names;
}

QStringList ButtonNames(const toolkit::TitleBar& bar)
{
    QStringList names;
    for (QAbstractButton* button : bar.findChildren<QAbstractButton*>()) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(spoken->role(), QAccessible::Button);
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << "Tab stops at " << button->objectName().toStdString();
        names << spoken->text(QAccessible::Name);
    }
    names.sort();
    return names;
}

TEST_F(OwnTitleBar, OnlyWhereTheDesktopDrawsNone)
{
    EXPECT_EQ(onDrawingDesktop.findChild<toolkit::TitleBar*>(), nullptr);
    EXPECT_FALSE(onDrawingDesktop.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(onDrawingDesktop.size(), QSize(493, 376));

    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    ASSERT_NE(window.findChild<toolkit::TitleBar*>(), nullptr);
}

TEST_F(OwnTitleBar, TheClientAreaKeepsItsSizeAndEveryControlItsPlace)
{
    EXPECT_EQ(window.contentsRect(), QRect(0, toolkit::TitleBar::Height, 493, 376));
    EXPECT_EQ(window.size(), QSize(493, 376 + toolkit::TitleBar::Height));
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_EQ(window.maximumSize(), window.size());
    // The size lock keeps the size with the title bar.
    window.Form_Resize();
    EXPECT_EQ(window.size(), QSize(493, 376 + toolkit::TitleBar::Height));

    int compared = 0;
    for (QWidget* control : onDrawingDesktop.findChildren<QWidget*>()) {
        if (control->isWindow() || control->objectName().isEmpty()
            || onDrawingDesktop.findChildren<QWidget*>(control->objectName()).size() != 1)
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        auto* counterpart = window.findChild<QWidget*>(control->objectName());
        ASSERT_NE(counterpart, nullptr);
        EXPECT_EQ(QRect(counterpart->mapTo(&window, QPoint()) - window.contentsRect().topLeft(), counterpart->size()),
                  QRect(control->mapTo(&onDrawingDesktop, QPoint()), control->size()));
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

TEST_F(OwnTitleBar, OffersMinimiseAndCloseOutsideTheTabOrder)
{
    const auto* bar = window.findChild<toolkit::TitleBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<toolkit::TitleBar*>(bar))->role(),
              QAccessible::Grouping);
    // Read first, as it stands first.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->child(0)->object(), bar);
    EXPECT_EQ(ButtonNames(*bar), QStringList({QStringLiteral("Fechar"), QStringLiteral("Minimizar")}));
    EXPECT_EQ(TabOrder(window), TabOrder(onDrawingDesktop));
}

TEST_F(OwnTitleBar, MinimiseMinimisesAndCloseClosesAsTheCloseBoxDoes)
{
    const auto* bar = window.findChild<toolkit::TitleBar*>();
    ASSERT_NE(bar, nullptr);
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar->minimiseButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(493, 376 + toolkit::TitleBar::Height));

    bar->closeButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Timer1->isActive()); // the window unloaded, as its close box unloads it
}

TEST_F(OwnTitleBar, AltF4ClosesTheWindowThatHasTheKeyboard)
{
    window.Show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.cmd_sobre->click();
    QPointer<frm_sobre> about = window.aboutWindow();
    ASSERT_TRUE(about);
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));

    QTest::keyClick(about, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 5000)) << "Alt+F4 left the About window open";
    EXPECT_TRUE(window.isVisible());

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Typed on a control, which leaves the key to its window.
    window.cmd_sobre->setFocus();
    QTest::keyClick(window.cmd_sobre, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(window.isVisible()) << "Alt+F4 left the window open";
}

TEST_F(OwnTitleBar, TheAboutWindowHasACloseBoxAlone)
{
    window.cmd_sobre->click();
    QPointer<frm_sobre> about = window.aboutWindow();
    ASSERT_TRUE(about);
    const auto* bar = about->findChild<toolkit::TitleBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about->contentsRect(), QRect(0, toolkit::TitleBar::Height, 270, 150));
    EXPECT_EQ(ButtonNames(*bar), QStringList({QStringLiteral("Fechar")}));
    // The picture fills the client area, below the title bar.
    EXPECT_EQ(about->grab(about->contentsRect()).toImage(), frm_sobre().grab().toImage());

    bar->closeButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 5000));
}

// The title and the glyphs in the palette's text colour on its window
// colour, whatever the palette.
TEST_F(OwnTitleBar, ReadsInAnyPalette)
{
    for (const palettes::Scheme& scheme : palettes::Schemes) {
        SCOPED_TRACE(scheme.name);
        QApplication::setPalette(scheme.palette());
        window.Show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* bar = window.findChild<toolkit::TitleBar*>();
        ASSERT_NE(bar, nullptr);
        const QImage drawn = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb face = bar->palette().color(QPalette::Window).rgb();
        const QRgb ink = bar->palette().color(QPalette::WindowText).rgb();
        EXPECT_EQ(drawn.pixel(drawn.width() / 4, 2), face);
        EXPECT_GT(palettes::contrast(face, ink), 7.0);
        for (QAbstractButton* button : {bar->minimiseButton(), bar->closeButton()}) {
            const QImage glyph = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            bool inked = false;
            for (int y = 0; y < glyph.height() && !inked; ++y)
                for (int x = 0; x < glyph.width() && !inked; ++x)
                    inked = palettes::contrast(glyph.pixel(x, y), face) > 4.5;
            EXPECT_TRUE(inked) << button->objectName().toStdString() << " shows no glyph";
        }
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
