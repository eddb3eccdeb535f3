// SPDX-License-Identifier: GPL-3.0-or-later
// Measures, from outside, how long a window's user-interface thread stays
// away from its events: sends the window a _NET_WM_PING every few
// milliseconds, as a window manager asks whether a window still answers,
// and times each answer. A thread busy for 100 ms answers the ping sent at
// the start of that time 100 ms late.
//   ping_stalls <window id> <seconds> [interval ms, 5 unless given]
// Prints the pings sent and answered, the median, the 99th percentile and
// the longest wait in milliseconds, and how many waits passed 10 and 30 ms.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <window id> <seconds> [interval ms]\n", argv[0]);
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const auto duration = std::chrono::duration<double>(std::strtod(argv[2], nullptr));
    const auto interval = std::chrono::duration<double, std::milli>(argc > 3 ? std::strtod(argv[3], nullptr) : 5.0);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "ping_stalls: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    // A window answers a ping by sending it on to the root window, for the
    // clients that watch the root's structure (Qt) or its children (others).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);

    std::map<std::uint32_t, Clock::time_point> waiting; // by the ping's number
    std::vector<double> waits;
    std::uint32_t sent = 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(duration);
    Clock::time_point nextPing = start;
    // Answers still on their way when the time is up are waited for a while.
    const Clock::time_point lastAnswer = end + std::chrono::seconds(2);

    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= end && (waiting.empty() || now >= lastAnswer))
            break;
        if (now >= nextPing && now < end) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = protocols;
            message.data.data32[0] = ping;
            message.data.data32[1] = ++sent; // stands in for the time stamp
            message.data.data32[2] = window;
            xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
            xcb_flush(connection);
            waiting.emplace(sent, Clock::now());
            nextPing += std::chrono::duration_cast<Clock::duration>(interval);
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Clock::time_point arrived = Clock::now();
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (answer->type == protocols && answer->data.data32[0] == ping
                    && answer->data.data32[2] == window) {
                    const auto asked = waiting.find(answer->data.data32[1]);
                    if (asked != waiting.end()) {
                        waits.push_back(Milliseconds(arrived - asked->second));
                        waiting.erase(asked);
                    }
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "ping_stalls: the display went away\n");
            return 1;
        }
        const Clock::time_point wake = now < end ? nextPing : lastAnswer;
        const int timeout = std::max(0, int(Milliseconds(wake - Clock::now())));
        pollfd connectionFile{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&connectionFile, 1, std::min(timeout, 1));
    }
    xcb_disconnect(connection);

    if (waits.empty()) {
        std::printf("sent %u answered 0\n", sent);
        return 1;
    }
    std::sort(waits.begin(), waits.end());
    const auto over = [&waits](double limit) {
        return long(waits.end() - std::upper_bound(waits.begin(), waits.end(), limit));
    };
    std::printf("sent %u answered %zu median %.2f p99 %.2f max %.2f over10ms %ld over30ms %ld\n", sent,
                waits.size(), waits[waits.size() / 2], waits[std::min(waits.size() - 1, waits.size() * 99 / 100)],
                waits.back(), over(10.0), over(30.0));
    return 0;
}
