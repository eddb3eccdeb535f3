// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a native Wayland client of weston (its desktop shell,
// under scripts/with-desktop --wayland). Qt draws the title bar itself
// there, with a maximise button even on a window of fixed size, and
// the compositor ends the connection of a client whose maximised surface is
// not the size it was given. Whatever is asked, the program lives on and the
// window comes back to its size, its place and its frame, as the
// compositor's own screenshots show.

#include "platform/fake/FakeServices.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Weston's desktop shell draws its panel, with a clock, along the top.
constexpr int PanelHeight = 32;

// The output below the panel, as the compositor shows it.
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
        QImage last = screenBelowPanel();
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTest::qWait(300);
            QImage now = screenBelowPanel();
            if (now == last)
                return now;
            last = now;
        }
        ADD_FAILURE() << "the screen did not come to rest";
        return last;
    }

    // Where the window's contents begin on the screen: the first place where
    // a patch of them, as the window paints them, shows whole.
    std::optional<QPoint> contentsOn(const QImage& screen)
    {
        const QRect patchArea(130, 50, 48, 24); // the computer's name, on the first tab
        const QImage patch = window.grab(patchArea).toImage().convertToFormat(QImage::Format_RGB32);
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

    platform::FakeServices fake;
    frmMain window{fake};
    QWindow* native = nullptr;
    QTimer repaints;
};

// Qt's title bar centres its title by a measure taken before its first
// paint and another after it, so the title's text may shift by a few
// pixels on any later repaint; what lies around it may not.
QImage withoutTitleText(QImage screen, QPoint contents, const QWidget& window)
{
    const int titleBar = window.geometry().top() - window.frameGeometry().top();
    QPainter(&screen).fillRect(contents.x() + 40, contents.y() - titleBar, window.width() - 130, titleBar, Qt::magenta);
    return screen;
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
                    return native->windowStates() == Qt::WindowNoState && window.size() == QSize(493, 376)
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
