#pragma once
// The toolkit draws text through fontconfig, whose first use reads every
// configuration file of the system (a few milliseconds that the window
// waits for). Loading it on another thread while the toolkit starts takes
// that off the way to the first show; fontconfig keeps one configuration
// per process, so the toolkit's own start-up of it then finds it loaded.

#include <future>

namespace platform::linux_backend {

class FontConfiguration {
public:
    // Starts loading the configuration in the background.
    FontConfiguration();

private:
    std::future<void> m_loaded;
};

} // namespace platform::linux_backend
