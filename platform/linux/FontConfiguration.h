// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit draws text through fontconfig, whose first use reads every
// configuration file of the system (a few milliseconds that the window
// waits for). Loading it on another thread while the toolkit starts takes
// that off the way to the first show; fontconfig keeps one configuration
// per process, so the toolkit's own start-up of it then finds it loaded.
// Fontconfig opens its files itself and blocks on a FIFO put among them
// (docs/ARCHITECTURE.md says why only fontconfig can mend that).

namespace platform::linux_backend {

// Loads fontconfig's configuration. It may run while the toolkit loads it
// too: the later one waits for, or discards, the configuration of the first.
void LoadFontConfiguration();

} // namespace platform::linux_backend
