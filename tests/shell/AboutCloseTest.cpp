// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a private X server: "Sobre" once or twice, then
// "Sair", leaves the About window on screen; asked to close as the desktop
// asks, it closes on the first request and the program ends. On a bare
// server the request is a WM_DELETE_WINDOW message, as a manager's close box
// sends it; under a manager (scripts/with-desktop names it in
// INFOSISTEMA_WM) it is the manager's own close, asked as a task bar asks
// it, and Alt+F4 on the keyboard. Many times over, since a close that goes
// astray does so only in some runs.
// The program comes as the last argument; the clicks land where this build
// lays out the buttons.

#include "platform/fake/FakeServices.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A client of the X server of its own, which stays connected while the
// program runs, as a window manager does. (A client that sends a message
// and disconnects at once may lose it: the server can drop the last
// requests of a connection that is closing.)
class XClient {
public:
    XClient()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~XClient() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // The program's top-level window of that title, when it is on screen:
    // a child of the root, or inside the frame a manager put around it.
    std::optional<xcb_window_t> shownWindow(qint64 pid, const QString& title)
    {
        return shownWindowUnder(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, pid, title);
    }

    // The window's top-left corner on the screen.
    QPoint placeOf(xcb_window_t window)
    {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
            xcb_translate_coordinates_reply(m_connection, xcb_translate_coordinates(m_connection, window, root, 0, 0),
                                            nullptr),
            &std::free);
        return place ? QPoint(place->dst_x, place->dst_y) : QPoint();
    }

    // WM_DELETE_WINDOW, as a manager sends it when its close box is clicked,
    // and a round trip, so that the server has passed it on.
    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    std::optional<xcb_window_t> shownWindowUnder(xcb_window_t parent, qint64 pid, const QString& title)
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr), &std::free);
        if (!tree)
            return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
            const xcb_window_t window = children[index];
            if (!isViewable(window))
                continue;
            if (property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL) == pidBytes(pid)
                && QString::fromUtf8(property(window, "_NET_WM_NAME", atom("UTF8_STRING"))) == title)
                return window;
            if (const std::optional<xcb_window_t> inside = shownWindowUnder(window, pid, title))
                return inside;
        }
        return std::nullopt;
    }

    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, false, std::strlen(name), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray property(xcb_window_t window, const char* name, xcb_atom_t type)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, false, window, atom(name), type, 0, 1024), nullptr),
            &std::free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    bool isViewable(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    static QByteArray pidBytes(qint64 pid)
    {
        const quint32 value = quint32(pid);
        return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
    }

    xcb_connection_t* m_connection;
};

void clickAt(QPoint point)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                                  QString::number(point.y()), QStringLiteral("click"),
                                                  QStringLiteral("1")});
}

// Clicks until the click has done what it should: on a loaded machine a
// window can be on screen a moment before the program takes its clicks, and
// a manager can still move it after it first shows. The point is asked anew
// for each click.
bool clickUntil(const std::function<QPoint()>& point, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        clickAt(point());
        if (QTest::qWaitFor(done, 3000))
            return true;
    }
    return false;
}

const QString MainTitle = QStringLiteral("Informações sobre o sistema");
const QString AboutTitle = QStringLiteral("Sobre");

void runTool(const QString& program, const QStringList& arguments)
{
    EXPECT_EQ(QProcess::execute(program, arguments), 0) << program.toStdString() << " " << arguments.join(' ').toStdString();
}

// A request to close a window, as the desktop at hand sends it.
struct CloseRequest {
    const char* what;
    std::function<void(XClient&, xcb_window_t)> send;
};

std::vector<CloseRequest> requestsOfThisDesktop()
{
    if (qgetenv("INFOSISTEMA_WM") == "none")
        return {{"WM_DELETE_WINDOW", [](XClient& x, xcb_window_t window) { x.askToClose(window); }}};
    return {
        // What a task bar or a window list asks of the manager; the manager
        // then sends WM_DELETE_WINDOW, as its close box does.
        {"the manager's close",
         [](XClient&, xcb_window_t window) { runTool("wmctrl", {"-i", "-c", QString::number(window)}); }},
        {"Alt+F4",
         [](XClient&, xcb_window_t window) {
             runTool("xdotool", {"windowactivate", "--sync", QString::number(window)});
             runTool("xdotool", {"key", "--clearmodifiers", "alt+F4"});
         }},
    };
}

TEST(AboutWindowAfterSair, ClosesOnTheFirstRequestAndTheProgramEnds)
{
    const QString program = QCoreApplication::arguments().last();
    XClient x;
    ASSERT_TRUE(x.connected());

    // Where the buttons' centres lie in the window.
    platform::FakeServices fake;
    const frmMain layout(fake);
    const QPoint sobre = layout.cmd_sobre->mapTo(&layout, layout.cmd_sobre->rect().center());
    const QPoint sair = layout.Command1->mapTo(&layout, layout.Command1->rect().center());

    constexpr int Rounds = 12;
    for (const CloseRequest& request : requestsOfThisDesktop()) {
        SCOPED_TRACE(request.what);
        int closedAtOnce = 0;
        for (int round = 1; round <= Rounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            QProcess running;
            running.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            running.start(program, {});
            ASSERT_TRUE(running.waitForStarted());
            const auto shown = [&](const QString& title) {
                std::optional<xcb_window_t> window;
                const bool appeared = QTest::qWaitFor(
                    [&] { return (window = x.shownWindow(running.processId(), title)).has_value(); }, 20000);
                return appeared ? window : std::nullopt;
            };

            const std::optional<xcb_window_t> main = shown(MainTitle);
            ASSERT_TRUE(main) << "the main window did not show";
            const auto inMain = [&](QPoint point) { return [&, point] { return x.placeOf(*main) + point; }; };
            const auto aboutShown = [&] { return x.shownWindow(running.processId(), AboutTitle).has_value(); };
            ASSERT_TRUE(clickUntil(inMain(sobre), aboutShown)) << "\"Sobre\" showed no About window";
            const bool twice = round % 2 == 0;
            if (twice)
                clickAt(inMain(sobre)());
            const std::optional<xcb_window_t> about = shown(AboutTitle);
            ASSERT_TRUE(about);

            ASSERT_TRUE(clickUntil(inMain(sair), [&] { return !x.shownWindow(running.processId(), MainTitle); }))
                << "\"Sair\" left the main window on screen";
            EXPECT_TRUE(aboutShown()) << "the About window went with the main window";

            request.send(x, *about);
            if (running.waitForFinished(5000)) {
                EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(running.exitCode(), 0);
                ++closedAtOnce;
            } else {
                ADD_FAILURE() << "the program still runs after the About window was asked to close (\"Sobre\" clicked "
                              << (twice ? "twice" : "once") << ")";
                running.kill();
                running.waitForFinished();
            }
        }
        EXPECT_EQ(closedAtOnce, Rounds);
    }
}

} // namespace
