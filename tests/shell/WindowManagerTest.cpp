// The main window under a real window manager (openbox on a private X
// server): the manager offers no maximise and no resize, and whatever is
// asked of it, the window stays 493 x 376 where it was, fully painted.
// Runs under scripts/with-desktop; the manager is driven with xdotool and
// wmctrl, and read back with xprop, as a user's desktop would.

#include "platform/fake/FakeServices.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

namespace {

// Runs a tool to its end and gives what it printed.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed: "
                      << tool.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

class UnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Managed once openbox has put its frame around the window.
        ASSERT_TRUE(QTest::qWaitFor([this] { return property("_NET_FRAME_EXTENTS").contains('='); }, 5000));
        settle();
    }

    QString id() const { return QString::number(window.winId()); }
    QString property(const char* name) const { return run("xprop", {"-id", id(), QLatin1String(name)}); }

    // Lets the manager and the window answer each other, with the pointer
    // parked where it lights up nothing.
    void settle()
    {
        run("xdotool", {"mousemove", "0", "0"});
        QTest::qWait(400);
    }

    // The size and place of the client window as the X server has them.
    QRect serverGeometry() const
    {
        QRect geometry;
        for (const QString& line : run("xdotool", {"getwindowgeometry", "--shell", id()}).split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith("X="))
                geometry.moveLeft(value.toInt());
            else if (line.startsWith("Y="))
                geometry.moveTop(value.toInt());
            else if (line.startsWith("WIDTH="))
                geometry.setWidth(value.toInt());
            else if (line.startsWith("HEIGHT="))
                geometry.setHeight(value.toInt());
        }
        return geometry;
    }

    // The screen around the window's frame, as a user sees it.
    QImage screenAroundFrame() const
    {
        const QRect area = window.frameGeometry().adjusted(-30, -30, 30, 30);
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    platform::FakeServices fake;
    frmMain window{fake};
};

TEST_F(UnderWindowManager, OffersMinimiseAndCloseButNeitherMaximiseNorResize)
{
    const QString actions = property("_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MINIMIZE")) << actions.toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.toStdString();
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << actions.toStdString();
    EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << actions.toStdString();
}

TEST_F(UnderWindowManager, ResizeAndMaximiseRequestsLeaveTheWindowAsItWas)
{
    const QRect placed = serverGeometry();
    ASSERT_EQ(placed.size(), QSize(493, 376));
    const QImage before = screenAroundFrame();

    const QRect frame = window.frameGeometry();
    const QPoint corner = frame.bottomRight();
    const QPoint title(frame.center().x(), frame.top() + (window.geometry().top() - frame.top()) / 2);
    // Openbox draws its maximise button even on a window that cannot be
    // maximised; in its default theme (Clearlooks, buttons laid out
    // "NLIMC") it is the second from the right, 27 pixels from the edge.
    const QPoint maximiseButton(frame.right() - 27, title.y());
    const auto at = [](QPoint point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };

    struct Request {
        const char* what;
        QString program;
        QStringList arguments;
    };
    const Request requests[] = {
        {"a configure request", "xdotool", {"windowsize", id(), "700", "500"}},
        {"a move-resize message", "wmctrl", {"-i", "-r", id(), "-e", "0,-1,-1,700,500"}},
        {"a drag of the frame's corner", "xdotool",
         QStringList{"mousemove"} + at(corner) + QStringList{"mousedown", "1", "mousemove"}
             + at(corner + QPoint(80, 60)) + QStringList{"mouseup", "1"}},
        {"a maximise message", "wmctrl", {"-i", "-r", id(), "-b", "add,maximized_vert,maximized_horz"}},
        {"a click on the maximise button", "xdotool",
         QStringList{"mousemove"} + at(maximiseButton) + QStringList{"click", "1"}},
        {"a double click on the title bar", "xdotool",
         QStringList{"mousemove"} + at(title) + QStringList{"click", "--repeat", "2", "1"}},
        {"a full-screen message", "wmctrl", {"-i", "-r", id(), "-b", "add,fullscreen"}},
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.what);
        run(request.program, request.arguments);
        settle();
        EXPECT_EQ(serverGeometry(), placed);
        EXPECT_EQ(window.size(), QSize(493, 376));
        const QString state = property("_NET_WM_STATE");
        EXPECT_FALSE(state.contains("MAXIMIZED") || state.contains("FULLSCREEN")) << state.toStdString();
        // Frame, client and surroundings exactly as before: nothing moved,
        // no part of a larger frame left unpainted.
        const QImage after = screenAroundFrame();
        if (after != before) {
            const QString saved = QDir::temp().filePath(QStringLiteral("after %1.png").arg(request.what));
            after.save(saved);
            ADD_FAILURE() << "the screen around the window changed: " << saved.toStdString();
        }
    }
}

TEST_F(UnderWindowManager, ARestoreFromMinimisedLandsOnTheLoadedSize)
{
    const QRect placed = serverGeometry();
    const QImage before = screenAroundFrame();

    run("xdotool", {"windowminimize", id()});
    settle();
    ASSERT_TRUE(window.isMinimized());
    EXPECT_TRUE(property("_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"));

    run("wmctrl", {"-i", "-a", id()});
    settle();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(serverGeometry(), placed);
    EXPECT_EQ(window.size(), QSize(493, 376));
    EXPECT_TRUE(screenAroundFrame() == before) << "the restored window does not look as it did";
}

} // namespace
