// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under a real window manager on a private X server, one
// run per manager (openbox, icewm, fluxbox, xfwm4, kwin_x11, mutter:
// scripts/with-desktop names it in INFOSISTEMA_WM): whatever is asked of the manager, maximised
// or full screen included, the window stays 493 x 376 where it was, in its
// frame, fully painted; and the task list keeps the process under the
// pointer there. The manager is driven with xdotool and wmctrl, and read
// back with xprop, as a user's desktop would.

#include "platform/fake/FakeServices.h"
#include "platform/toolkit/FilterStrip.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/ListView.h"
#include "platform/toolkit/TabbedContainer.h"
#include "shell/frmMain.h"
#include "shell/frm_sobre.h"
#include "tasks/ProcessName.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << lines.join('\n').toStdString();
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

// What differs from one manager to another, as each one ships.
struct Manager {
    const char* name;
    // It leaves maximise and resize out of the actions it offers a window
    // of fixed size (icewm offers a resize all the same).
    bool offersOnlyWhatFixedSizeAllows;
    // A double click on the title bar asks it to maximise (fluxbox shades).
    bool maximisesOnTitleDoubleClick;
    // Where it draws its maximise button, from the frame's top-right
    // corner, when it draws one for a window that cannot be maximised.
    std::optional<int> maximiseButtonFromRight;
    // How the lines it writes when its own requests race a window's end
    // begin (kwin_x11's Qt reports them as X errors): no fault of the
    // window's.
    const char* ownRaceReport = nullptr;
};

// Openbox's default theme (Clearlooks, buttons laid out "NLIMC") puts its
// maximise button second from the right, 27 pixels from the edge.
constexpr Manager Managers[] = {
    {"openbox", true, true, 27},
    {"icewm", false, true, std::nullopt},
    {"fluxbox", true, false, std::nullopt},
    {"xfwm4", true, true, std::nullopt},
    {"kwin_x11", true, true, std::nullopt, "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)"},
    {"mutter", true, true, std::nullopt},
};

// The same picture to the eye. A compositing manager (mutter) blends the
// shadow around a frame anew on each repaint and rounds it a level off here
// and there; a window that moved, or a part of it left unpainted, is far
// more than that.
bool looksTheSame(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return false;
    constexpr int Levels = 2;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x)
            if (std::abs(qRed(a[x]) - qRed(b[x])) > Levels || std::abs(qGreen(a[x]) - qGreen(b[x])) > Levels
                || std::abs(qBlue(a[x]) - qBlue(b[x])) > Levels)
                return false;
    }
    return true;
}

// Keeps both pictures in the temporary folder for a look, and names the one
// after.
QString keptForALook(const QImage& after, const QImage& before, const QString& manager, const QString& what)
{
    const QString saved = QDir::temp().filePath(QStringLiteral("%1 after %2.png").arg(manager, what));
    after.save(saved);
    before.save(QDir::temp().filePath(QStringLiteral("%1 before.png").arg(manager)));
    return saved;
}

// Damages the window's frame, the top-level window a compositing manager
// draws, without changing a pixel: another client of the X server copies the
// frame, client window included, onto itself. The program gets no event.
void damageWithTheSamePixels(xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        ADD_FAILURE() << "no connection to the X server";
        xcb_disconnect(connection);
        return;
    }
    xcb_window_t frame = window;
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
        if (!tree)
            break;
        const bool topLevel = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (topLevel)
            break;
        frame = parent;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr);
    if (geometry) {
        const xcb_gcontext_t context = xcb_generate_id(connection);
        const uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
        xcb_create_gc(connection, context, frame, XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
        xcb_copy_area(connection, frame, frame, context, 0, 0, 0, 0, geometry->width, geometry->height);
        xcb_free_gc(connection, context);
        std::free(geometry);
    }
    // Done once the server has answered a request sent after the copy.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

const Manager& managerOfThisDesktop()
{
    const QByteArray name = qgetenv("INFOSISTEMA_WM");
    for (const Manager& manager : Managers)
        if (name == manager.name)
            return manager;
    ADD_FAILURE() << "not on a desktop of a known manager: INFOSISTEMA_WM=" << name.toStdString();
    return Managers[0];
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
    // parked where it lights up nothing: until the window's place, state and
    // frame have stayed the same for well longer than either takes to act.
    void settle()
    {
        run("xdotool", {"mousemove", "0", "0"});
        const auto look = [this] {
            return std::tuple{serverGeometry(), property("_NET_WM_STATE"), property("_NET_FRAME_EXTENTS")};
        };
        QElapsedTimer overall;
        QElapsedTimer unchanged;
        overall.start();
        unchanged.start();
        auto last = look();
        while (overall.elapsed() < 15000) {
            QTest::qWait(50);
            const auto now = look();
            if (now != last) {
                last = now;
                unchanged.restart();
            } else if (unchanged.elapsed() > 800) {
                return;
            }
        }
        ADD_FAILURE() << "the window did not come to rest";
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

    const Manager& manager = managerOfThisDesktop();
    platform::FakeServices fake;
    frmMain window{fake};
};

TEST_F(UnderWindowManager, AsksForItsSizeAndOffersMinimiseAndClose)
{
    const QString hints = property("WM_NORMAL_HINTS");
    EXPECT_TRUE(hints.contains("minimum size: 493 by 376")) << hints.toStdString();
    EXPECT_TRUE(hints.contains("maximum size: 493 by 376")) << hints.toStdString();

    const QString actions = property("_NET_WM_ALLOWED_ACTIONS");
    if (!actions.contains('='))
        return; // this manager does not publish what it offers (fluxbox)
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MINIMIZE")) << actions.toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.toStdString();
    if (manager.offersOnlyWhatFixedSizeAllows) {
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << actions.toStdString();
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_RESIZE")) << actions.toStdString();
    }
}

TEST_F(UnderWindowManager, ResizeMaximiseAndFullScreenRequestsLeaveTheWindowAsItWas)
{
    const QRect placed = serverGeometry();
    ASSERT_EQ(placed.size(), QSize(493, 376));
    const QString frameExtents = property("_NET_FRAME_EXTENTS");
    const QImage before = screenAroundFrame();

    const QRect frame = window.frameGeometry();
    const QPoint corner = frame.bottomRight();
    const QPoint title(frame.center().x(), frame.top() + (window.geometry().top() - frame.top()) / 2);
    const auto at = [](QPoint point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };

    struct Request {
        const char* what;
        QString program;
        QStringList arguments;
        bool askedOfThisManager = true;
    };
    const Request requests[] = {
        {"a configure request", "xdotool", {"windowsize", id(), "700", "500"}},
        {"a move-resize message", "wmctrl", {"-i", "-r", id(), "-e", "0,-1,-1,700,500"}},
        {"a drag of the frame's corner", "xdotool",
         QStringList{"mousemove"} + at(corner) + QStringList{"mousedown", "1", "mousemove"}
             + at(corner + QPoint(80, 60)) + QStringList{"mouseup", "1"}},
        {"a maximise message", "wmctrl", {"-i", "-r", id(), "-b", "add,maximized_vert,maximized_horz"}},
        {"a click on the maximise button", "xdotool",
         QStringList{"mousemove"} + at({frame.right() - manager.maximiseButtonFromRight.value_or(0), title.y()})
             + QStringList{"click", "1"},
         manager.maximiseButtonFromRight.has_value()},
        {"a double click on the title bar", "xdotool",
         QStringList{"mousemove"} + at(title) + QStringList{"click", "--repeat", "2", "1"},
         manager.maximisesOnTitleDoubleClick},
        {"a full-screen message", "wmctrl", {"-i", "-r", id(), "-b", "add,fullscreen"}},
    };
    for (const Request& request : requests) {
        if (!request.askedOfThisManager)
            continue;
        SCOPED_TRACE(request.what);
        run(request.program, request.arguments);
        settle();
        EXPECT_EQ(serverGeometry(), placed);
        EXPECT_EQ(window.size(), QSize(493, 376));
        const QString state = property("_NET_WM_STATE");
        EXPECT_FALSE(state.contains("MAXIMIZED") || state.contains("FULLSCREEN")) << state.toStdString();
        EXPECT_EQ(property("_NET_FRAME_EXTENTS"), frameExtents) << "the frame changed";
        // Frame, client and surroundings as before: nothing moved, no part
        // of a larger frame left unpainted.
        const QImage after = screenAroundFrame();
        if (!looksTheSame(after, before))
            ADD_FAILURE() << "the screen around the window changed: "
                          << keptForALook(after, before, manager.name, request.what).toStdString();
    }
}

// What the manager wrote since the test began, but for the reports of its
// own races (scripts/with-desktop keeps its output in INFOSISTEMA_WM_LOG).
class ManagerOutput {
public:
    explicit ManagerOutput(const Manager& manager)
        : m_file(QString::fromLocal8Bit(qgetenv("INFOSISTEMA_WM_LOG")))
        , m_ownRaceReport(QString::fromLatin1(manager.ownRaceReport))
    {
        if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "the manager's output is not at hand: INFOSISTEMA_WM_LOG="
                          << m_file.fileName().toStdString();
        m_file.seek(m_file.size());
    }

    QStringList sinceStart()
    {
        QStringList lines = QString::fromLocal8Bit(m_file.readAll()).split('\n', Qt::SkipEmptyParts);
        if (!m_ownRaceReport.isEmpty())
            lines.removeIf([this](const QString& line) { return line.startsWith(m_ownRaceReport); });
        return lines;
    }

private:
    QFile m_file;
    QString m_ownRaceReport;
};

// "Sobre" clicked, and the keys typed at once, as a user does: each time
// the About window opens over the main window, as its dialog, with the icon,
// and takes the focus, so that Alt+F4 and Escape close it and not the main
// window, which has the focus back afterwards. The manager has nothing to
// say of any of it. Many times over: a focus that goes astray does so only
// in some runs.
TEST_F(UnderWindowManager, TheAboutWindowOpensOverTheMainWindowTakesTheFocusAndItsKeysCloseIt)
{
    ManagerOutput output(manager);
    const QPoint sobre = window.cmd_sobre->mapToGlobal(window.cmd_sobre->rect().center());
    // The first window the root's property names (xfwm4 adds a second one, none).
    const auto activeWindow = [] {
        return run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section('#', 1).section(',', 0, 0).trimmed();
    };
    const auto hex = [](WId id) { return QStringLiteral("0x%1").arg(id, 0, 16); };

    constexpr int Rounds = 10;
    for (int round = 1; round <= Rounds; ++round) {
        const char* const key = round % 2 ? "alt+F4" : "Escape";
        SCOPED_TRACE(testing::Message() << key << ", round " << round);
        run("xdotool", {"mousemove", QString::number(sobre.x()), QString::number(sobre.y()), "click", "1"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.aboutWindow() != nullptr; }, 5000))
            << "\"Sobre\" showed no About window";
        QPointer<frm_sobre> about = window.aboutWindow();
        const QString aboutId = QString::number(about->winId());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return run("xprop", {"-id", aboutId, "_NET_FRAME_EXTENTS"}).contains('='); }, 5000));
        EXPECT_EQ(run("xprop", {"-id", aboutId, "WM_TRANSIENT_FOR"}).section('#', 1).trimmed(), hex(window.winId()));
        if (round == 1) {
            // Centred over the main window, give or take the manager's
            // thinner frame around a tool window.
            const auto offset = [&] { return about->frameGeometry().center() - window.frameGeometry().center(); };
            EXPECT_TRUE(QTest::qWaitFor([&] { return offset().manhattanLength() <= 16; }, 5000))
                << "the About window is " << offset().x() << "," << offset().y() << " away from the centre";
            EXPECT_TRUE(run("xprop", {"-id", aboutId, "_NET_WM_ICON"}).contains("Icon"));
        }

        // Active for the manager and for the program, without being asked.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return about->isActiveWindow() && activeWindow() == hex(about->winId()); }, 5000))
            << "the active window is " << activeWindow().toStdString();
        run("xdotool", {"key", key});
        EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 5000)) << key << " did not close the About window";
        ASSERT_TRUE(window.isVisible()) << key << " closed the main window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow() && activeWindow() == hex(window.winId()); },
                                    5000))
            << "the focus did not come back to the main window: the active window is "
            << activeWindow().toStdString();
    }
    EXPECT_EQ(output.sinceStart(), QStringList());
}

// A build runs while the user works in the task list: processes above the
// one right-clicked start and end before the command's rebuild. Afterwards
// the same process is under the pointer, the focus outline is on it, and a
// right click on the same spot opens its menu, named after it; the process
// at the top stays there while only rows above the view change. The
// pointer and the buttons are the X server's, moved and pressed by xdotool.
TEST_F(UnderWindowManager, AfterACommandTheSameProcessesAreUnderThePointerAndAtTheTop)
{
    // Processes 100 to 299, less those gone, after those started (ids from 1).
    const auto processes = [](const std::vector<int>& gone, int started) {
        std::vector<platform::PROCESSENTRY32> made;
        for (int id = 1; id <= started; ++id)
            made.push_back(platform::FakeServices::process(platform::DWORD(id), "new" + std::to_string(id), 8, 1));
        for (int id = 100; id < 300; ++id)
            if (std::find(gone.begin(), gone.end(), id) == gone.end())
                made.push_back(platform::FakeServices::process(platform::DWORD(id), "p" + std::to_string(id), 8, 1));
        return made;
    };
    toolkit::ListView& list = *window.lstTasks;
    const auto idAt = [&](QPoint global) {
        const QPoint at = list.viewport()->mapFromGlobal(global);
        return list.text(list.HitTest(at.x(), at.y()), 2);
    };
    // A right click with the pointer at spot; gives the menu's first line,
    // and once the menu is closed runs afterwards, as a command chosen from
    // it would.
    const auto rightClick = [&](QPoint spot, const std::function<void()>& afterwards) {
        std::optional<QString> firstLine;
        QTimer probe;
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, window.mnuPopupTasks, [&] {
            if (!window.mnuPopupTasks->isVisible())
                return;
            probe.stop();
            firstLine = window.mnuProcessName->text();
            window.mnuPopupTasks->close();
            if (afterwards)
                afterwards();
        });
        probe.start();
        run("xdotool", {"mousemove", QString::number(spot.x()), QString::number(spot.y()), "click", "3"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return firstLine && !window.mnuPopupTasks->isVisible(); }, 5000))
            << "no task menu";
        return firstLine.value_or(QString());
    };

    window.SSTab1->setTab(1);
    struct Change {
        const char* what;
        std::vector<int> gone;
        int started;
        bool topStays;
    };
    const Change changes[] = {
        {"above the view", {100, 101, 150}, 12, true},
        {"between the top and the pointer", {181, 183}, 0, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        fake.processes = processes({}, 0);
        window.Tasks().ListTasks();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.verticalScrollBar()->maximum() > 80; }, 5000));
        list.verticalScrollBar()->setValue(80);
        ASSERT_EQ(list.text(80, 2), "180");
        const QPoint spot = list.viewport()->mapToGlobal(list.rowRect(85).center());

        const QString named = rightClick(spot, [&] {
            fake.processes = processes(change.gone, change.started);
            window.mnuPriority[2]->trigger();
        });
        EXPECT_EQ(named, tasks::ProcessLabel("p185", 185));
        ASSERT_EQ(fake.priorityClasses[185], 0x80u) << "the command reached the process";

        EXPECT_EQ(QCursor::pos(), spot) << "the pointer stayed";
        EXPECT_EQ(idAt(spot), "185") << "the process under the pointer";
        EXPECT_EQ(list.text(list.SelectedItem(), 2), "185");
        if (change.topStays) {
            EXPECT_EQ(list.text(list.verticalScrollBar()->value(), 2), "180") << "the process at the top";
        }
        EXPECT_EQ(rightClick(spot, {}), tasks::ProcessLabel("p185", 185)) << "the menu at the same spot";
        run("xdotool", {"mousemove", "0", "0"});
    }
}

// The filter with the X server's keys: typed on the list, the letters open
// the field and keep what matches; Escape brings the whole list back with
// the row that was selected.
TEST_F(UnderWindowManager, KeysTypedOnTheProcessListFilterItAndEscapeBringsItBack)
{
    toolkit::ListView& list = *window.lstTasks;
    window.SSTab1->setTab(frmMain::ProcessesTab);
    fake.processes = {platform::FakeServices::process(10, "firefox", 8, 1),
                      platform::FakeServices::process(20, "firewalld", 8, 1),
                      platform::FakeServices::process(30, "bash", 8, 1)};
    window.Tasks().ListTasks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 5000));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const QPoint firefox = list.viewport()->mapToGlobal(list.rowRect(0).center());
        run("xdotool", {"mousemove", QString::number(firefox.x()), QString::number(firefox.y()), "click", "1"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.SelectedItem() == 0 && list.hasFocus(); }, 5000));
        run("xdotool", {"mousemove", "0", "0"});

        run("xdotool", {"type", "--delay", "50", "fox"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.txtFilter->text() == "fox"; }, 5000))
            << "the field holds " << window.txtFilter->text().toStdString();
        EXPECT_TRUE(window.txtFilter->hasFocus());
        EXPECT_EQ(list.rowCount(), 2) << "firefox and the empty row";
        EXPECT_EQ(window.lblFilterCount->text(), "1 de 3");

        run("xdotool", {"key", "Escape"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.picFilter->isVisible(); }, 5000));
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_EQ(list.text(list.SelectedItem(), 0), "firefox");
        EXPECT_TRUE(list.hasFocus());
    }
}

// The screen is read once the compositing manager has drawn the window as
// it stands. mutter (43, compositing on Mesa's software renderer) keeps a
// minimised window mapped, and the tab bar is repainted without the focus mark
// while hidden. On the restore the tab bar's repaint with the mark can reach
// the X server between two steps of mutter's redraw of the frame: after it has
// copied the frame's pixmap for its texture, and before its request to clear
// the frame's damage, which it sends on another connection and later (5 ms
// under load). mutter keeps damage as a bounding box and is told only when the
// box grows, so it never hears of that repaint: the screen shows the tab bar
// without the mark, while the client window holds it, until the window is
// damaged again (about 1 restore in 20 with 8 to 16 busy loops on 10 cores).
// Damage with the same pixels makes mutter copy what the window holds; a
// window that holds the wrong picture still fails.
TEST_F(UnderWindowManager, ARestoreFromMinimisedLandsOnTheLoadedSize)
{
    const QRect placed = serverGeometry();
    const QImage before = screenAroundFrame();

    // The focus moves away and back with each round, in an order the load
    // decides.
    constexpr int Restores = 5;
    for (int restore = 1; restore <= Restores; ++restore) {
        SCOPED_TRACE(restore);
        run("xdotool", {"windowminimize", id()});
        settle();
        ASSERT_TRUE(window.isMinimized());
        EXPECT_TRUE(property("_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"));

        run("wmctrl", {"-i", "-a", id()});
        settle();
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(serverGeometry(), placed);
        EXPECT_EQ(window.size(), QSize(493, 376));
        damageWithTheSamePixels(window.winId());
        if (!QTest::qWaitFor([&] { return looksTheSame(screenAroundFrame(), before); }, 5000))
            ADD_FAILURE() << "the restored window does not look as it did: "
                          << keptForALook(screenAroundFrame(), before, manager.name, "a restore").toStdString();
    }
}

} // namespace
