// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a native Wayland client of weston (its desktop shell,
// under scripts/with-desktop --wayland) and of mutter (--compositor mutter),
// on the program's real answer to whether the desktop draws its title bars.
// Both leave them to each program; Qt's own there has a maximise button even
// on a window of fixed size, so the window draws its own, with the buttons
// it has on X11. And
// the compositor ends the connection of a client whose maximised surface is
// not the size it was given: whatever is asked, the program lives on and the
// window comes back to its size, its place and its frame, as the
// compositor's own screenshots show.

#include "ThisDesktop.h"
#include "shell/frmMain.h"
#include "shell/frm_sobre.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// Weston's desktop shell draws its panel, with a clock, along the top.
constexpr int PanelHeight = 32;

// Weston's output below the panel, as the compositor shows it.
QImage screenBelowPanel()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        ADD_FAILURE() << "weston-screenshooter failed: " << shooter.readAllStandardError().toStdString();
        return {};
    }
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    if (shots.size() != 1) {
        ADD_FAILURE() << "weston-screenshooter left " << shots.size() << " pictures";
        return {};
    }
    const QImage screen(QDir(folder.path()).filePath(shots.first()));
    return screen.copy(0, PanelHeight, screen.width(), screen.height() - PanelHeight)
        .convertToFormat(QImage::Format_RGB32);
}

// Nested mutter's output is its window on the X server, whose picture the
// X server keeps (Xvfb, 24 bits a pixel in 32).
QImage screenOfTheXServer()
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        ADD_FAILURE() << "no X server";
        return {};
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, ~0u),
        nullptr);
    QImage picture;
    if (reply && reply->depth == 24)
        picture = QImage(xcb_get_image_data(reply), screen->width_in_pixels, screen->height_in_pixels,
                         QImage::Format_RGB32)
                      .copy();
    else
        ADD_FAILURE() << "the X server gave no picture of its screen";
    std::free(reply);
    xcb_disconnect(x);
    return picture;
}

// What the compositor shows, without what changes by itself (weston's clock).
QImage compositorScreen()
{
    return qgetenv("INFOSISTEMA_WM") == "weston" ? screenBelowPanel() : screenOfTheXServer();
}

// Where a window's own top left corner is on the screen: the first place
// where a patch of its client area, as the window paints it, shows whole.
std::optional<QPoint> placeOn(const QImage& screen, QWidget& shown, QRect patchArea)
{
    patchArea.translate(shown.contentsRect().topLeft());
    const QImage patch = shown.grab(patchArea).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + patch.height() <= screen.height(); ++y)
        for (int x = 0; x + patch.width() <= screen.width(); ++x) {
            bool same = true;
            for (int row = 0; same && row < patch.height(); ++row)
                same = std::equal(reinterpret_cast<const QRgb*>(patch.constScanLine(row)),
                                  reinterpret_cast<const QRgb*>(patch.constScanLine(row)) + patch.width(),
                                  reinterpret_cast<const QRgb*>(screen.constScanLine(y + row)) + x);
            if (same)
                return QPoint(x, y) - patchArea.topLeft();
        }
    return std::nullopt;
}

class OnWayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        native = window.windowHandle();
        ASSERT_NE(native, nullptr);
        // The window repaints all the time, as the ticker has it do on the
        // memory tab: a frame may go out while the compositor's answer to a
        // request is still on its way.
        repaints.callOnTimeout(&window, qOverload<>(&QWidget::update));
        repaints.start(20);
    }

    // The window is at rest once two screenshots some time apart agree.
    QImage restingScreen()
    {
        ignoreThePointer();
        QImage last = compositorScreen();
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTest::qWait(300);
            QImage now = compositorScreen();
            if (now == last)
                return now;
            last = now;
        }
        ADD_FAILURE() << "the screen did not come to rest";
        return last;
    }

    // The compositor places the window where it likes, at times under its
    // pointer, and tells the window the pointer is on it again after a
    // full-screen state: a button there is drawn lit up or not. What is
    // compared is the window as it is drawn with the pointer elsewhere.
    void ignoreThePointer()
    {
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (control->underMouse()) {
                control->setAttribute(Qt::WA_UnderMouse, false);
                control->update();
            }
        }
    }

    std::optional<QPoint> contentsOn(const QImage& screen)
    {
        return placeOn(screen, window, QRect(130, 50, 48, 24)); // the computer's name, on the first tab
    }

    platform::FakeServices fake;
    frmMain window{AsOnThisDesktop(fake)};
    QWindow* native = nullptr;
    QTimer repaints;
};

// How high the title bar is that a compositor draws above a window (KDE's
// Breeze at 96 dpi); Qt knows nothing of it.
constexpr int CompositorsTitleBarHeight = 30;

// The window's title bar on the screen, whoever draws it, for a window
// whose own top left corner is at place.
QRect titleBarOn(QPoint place, const QWidget& window)
{
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(), 0, 0);
    const int ownHeight = frame.top() + window.contentsMargins().top();
    if (ownHeight == 0)
        return QRect(place.x(), place.y() - CompositorsTitleBarHeight, window.width(), CompositorsTitleBarHeight);
    return QRect(place.x() - frame.left(), place.y() - frame.top(), window.frameGeometry().width(), ownHeight);
}

// Qt's title bar centres its title by a measure taken before its first
// paint and another after it, so the title's text may shift by a few
// pixels on any later repaint; what lies around it may not.
QImage withoutTitleText(QImage screen, QPoint contents, const QWidget& window)
{
    const QRect titleBar = titleBarOn(contents, window);
    QPainter(&screen).fillRect(titleBar.adjusted(40, 0, -90, 0), Qt::magenta);
    return screen;
}

// The buttons at the right end of a title bar, as the screen shows them:
// runs of columns with something drawn on the bar's own colour. The title
// is centred, well left of them.
int buttonsAtTheRightEnd(const QImage& screen, const QRect& titleBar)
{
    const QRect end(titleBar.right() - 90, titleBar.top() + 4, 90, titleBar.height() - 8);
    const QColor bar = screen.pixelColor(end.topLeft());
    const auto drawn = [&](int x, int y) {
        const QColor here = screen.pixelColor(x, y);
        return std::abs(here.red() - bar.red()) + std::abs(here.green() - bar.green())
            + std::abs(here.blue() - bar.blue()) > 90;
    };
    int buttons = 0;
    bool inButton = false;
    for (int x = end.left(); x <= end.right(); ++x) {
        bool column = false;
        for (int y = end.top(); y <= end.bottom() && !column; ++y)
            column = drawn(x, y);
        if (column && !inButton)
            ++buttons;
        inButton = column;
    }
    return buttons;
}

void SaveForALook(const QImage& screen, const QString& name)
{
    const QString saved = QDir::temp().filePath(name + QStringLiteral(".png"));
    screen.save(saved);
    ADD_FAILURE() << "the screen is in " << saved.toStdString();
}

// Minimise and close, and no maximise button that could do nothing: the
// buttons the window has under an X11 window manager.
TEST_F(OnWayland, TheTitleBarOffersMinimiseAndCloseOnly)
{
    const QImage screen = restingScreen();
    const std::optional<QPoint> contents = contentsOn(screen);
    ASSERT_TRUE(contents.has_value()) << "the window is not on the screen";
    const int buttons = buttonsAtTheRightEnd(screen, titleBarOn(*contents, window));
    EXPECT_EQ(buttons, 2);
    if (buttons != 2)
        SaveForALook(screen, QStringLiteral("wayland title bar"));
}

// The About window's, like its frame on X11: a close box alone.
TEST_F(OnWayland, TheAboutWindowsTitleBarOffersCloseOnly)
{
    window.cmd_sobre->click();
    QWidget* about = window.aboutWindow();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    const QImage screen = restingScreen();
    const std::optional<QPoint> place = placeOn(screen, *about, QRect(40, 40, 48, 24));
    ASSERT_TRUE(place.has_value()) << "the About window is not on the screen";
    const int buttons = buttonsAtTheRightEnd(screen, titleBarOn(*place, *about));
    EXPECT_EQ(buttons, 1);
    if (buttons != 1)
        SaveForALook(screen, QStringLiteral("wayland about title bar"));
}

TEST_F(OnWayland, TheTitleBarsMinimiseButtonTakesTheWindowOffTheScreenAtItsSize)
{
    ASSERT_TRUE(contentsOn(restingScreen()).has_value()) << "the window is not on the screen";
    if (fake.desktopDrawsTitleBars)
        GTEST_SKIP() << "the compositor draws the title bar";
    auto* minimise = window.findChild<QAbstractButton*>(QStringLiteral("titleBarMinimise"));
    ASSERT_NE(minimise, nullptr) << "the window has no title bar of its own";
    minimise->click();
    const QImage screen = restingScreen();
    if (contentsOn(screen).has_value())
        SaveForALook(screen, QStringLiteral("wayland after minimise"));
    EXPECT_EQ(window.contentsRect().size(), QSize(493, 376));
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_EQ(window.maximumSize(), window.size());
}

// Weston leaves Alt+F4 to the window, as it leaves it the title bar;
// mutter closes the window that has the keyboard itself.
TEST_F(OnWayland, AltF4ClosesTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The compositor hands the keyboard over a moment after the window shows.
    bool closed = false;
    for (int attempt = 0; attempt < 10 && !closed; ++attempt) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                               QStringLiteral("alt+F4")});
        ASSERT_TRUE(tool.waitForFinished(10000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        closed = QTest::qWaitFor([&] { return !window.isVisible(); }, 1000);
    }
    EXPECT_TRUE(closed) << "Alt+F4 left the window open";
}

TEST_F(OnWayland, MaximiseAndFullScreenRequestsLeaveTheWindowAsItWas)
{
    const QImage screen = restingScreen();
    const std::optional<QPoint> contents = contentsOn(screen);
    ASSERT_TRUE(contents.has_value()) << "the window is not on the screen";
    const QImage before = withoutTitleText(screen, *contents, window);

    struct Request {
        const char* what;
        std::function<void(QWindow&)> ask;
    };
    const Request requests[] = {
        // What a click on the maximise button of Qt's title bar does.
        {"the title bar's maximise button",
         [](QWindow& window) { window.setWindowStates(window.windowStates() ^ Qt::WindowMaximized); }},
        {"a full-screen request", [](QWindow& window) { window.setWindowStates(Qt::WindowFullScreen); }},
    };
    // Each one more than once: the compositor's answer and the window's own
    // repaint race each other.
    for (int round = 1; round <= 3; ++round) {
        for (const Request& request : requests) {
            SCOPED_TRACE(testing::Message() << request.what << ", round " << round);
            request.ask(*native);
            // Back in the normal state, at its size, with its fixed-size hints.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return native->windowStates() == Qt::WindowNoState
                        && window.contentsRect().size() == QSize(493, 376)
                        && window.minimumSize() == window.size() && window.maximumSize() == window.size();
                },
                10000))
                << "state " << int(native->windowStates()) << ", size " << window.width() << "x" << window.height()
                << ", from " << window.minimumWidth() << "x" << window.minimumHeight() << " to "
                << window.maximumWidth() << "x" << window.maximumHeight();
            const QImage after = withoutTitleText(restingScreen(), *contents, window);
            if (after != before) {
                const QString saved = QDir::temp().filePath(QStringLiteral("wayland after %1.png").arg(request.what));
                after.save(saved);
                before.save(QDir::temp().filePath(QStringLiteral("wayland before.png")));
                ADD_FAILURE() << "the window is not where it was, as it was: " << saved.toStdString();
            }
        }
    }
}

} // namespace
