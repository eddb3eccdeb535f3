// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and prints, in milliseconds, the time from its exec to
// the moment the X server maps its first window, then ends it by its id.
//   time_to_map program [argument...]
// Every window created on the display after the start is watched, and the
// first map of any of them counts: the program's own window, or the frame a
// window manager wraps it in, whichever the server maps first. The display
// must be one on which nothing else opens windows meanwhile.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct EventDeleter {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};

void Watch(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask)
{
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

using Event = std::unique_ptr<xcb_generic_event_t, EventDeleter>;

// The next event of the connection; none once the connection is lost, or
// once the child has ended (readable pidfd) and no event is left to read.
Event NextEvent(xcb_connection_t* connection, int childPidfd)
{
    bool childEnded = false;
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return Event(event);
        if (xcb_connection_has_error(connection) || childEnded)
            return nullptr;
        pollfd watched[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {childPidfd, POLLIN, 0}};
        if (::poll(watched, childPidfd >= 0 ? 2 : 1, -1) < 0 && errno != EINTR)
            return nullptr;
        childEnded = childPidfd >= 0 && (watched[1].revents & POLLIN) != 0;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s program [argument...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "time_to_map: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    Watch(connection, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // The selection is in force once the server has answered a request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0)
        return 1;
    // Where the kernel has no pidfds, a program that never maps a window
    // keeps the timer waiting.
    const int childPidfd = int(::syscall(SYS_pidfd_open, child, 0));

    std::set<xcb_window_t> created;
    double milliseconds = -1;
    while (milliseconds < 0) {
        const Event event = NextEvent(connection, childPidfd);
        if (!event) {
            std::fprintf(stderr, "time_to_map: no window of %s was mapped (it ended, or the display went)\n", argv[1]);
            break;
        }
        switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            // Also on the window itself, since a window manager may take it
            // into a frame before mapping it.
            const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event.get())->window;
            created.insert(window);
            Watch(connection, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            break;
        }
        case XCB_MAP_NOTIFY:
            if (created.count(reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window))
                milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        default: break;
        }
    }
    // Printed before the child is ended, which a wrapper such as a profiler
    // may take its time over.
    if (milliseconds >= 0) {
        std::printf("%.2f\n", milliseconds);
        std::fflush(stdout);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return milliseconds >= 0 ? 0 : 1;
}
