// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace platform::linux_backend {

// Loads through FcInit, which does nothing when a configuration is already loaded.
void LoadFontConfiguration()
{
    FcInit();
}

} // namespace platform::linux_backend
