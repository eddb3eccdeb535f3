#include "platform/linux/FontConfiguration.h"

#include <system_error>

#include <fontconfig/fontconfig.h>

namespace platform::linux_backend {

FontConfiguration::FontConfiguration()
{
    try {
        // FcInit may run on two threads at once: the later one waits for, or
        // discards, the configuration of the first.
        m_loaded = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit loads it when it first needs it.
    }
}

} // namespace platform::linux_backend
