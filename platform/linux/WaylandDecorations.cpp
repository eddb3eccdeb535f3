// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WaylandDecorations.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace platform::linux_backend {

namespace {

void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void withdrawn(void*, wl_registry*, uint32_t) {}

} // namespace

bool CompositorDecoratesWindows()
{
    // A socket handed down to the program is Qt's alone: a connection made
    // from it would take Qt's place.
    if (std::getenv("WAYLAND_SOCKET"))
        return true;
    // A short connection of its own, which only reads the compositor's list
    // of what it offers; Qt's connection is not reachable through public API.
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return true;
    bool offered = false;
    static const wl_registry_listener listener{announced, withdrawn};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered || !answered;
}

} // namespace platform::linux_backend
