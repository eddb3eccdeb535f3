// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux build's real services.

#include "platform/NativeServices.h"

#include "platform/linux/LinuxServices.h"

namespace platform {

std::unique_ptr<SystemServices> CreateNativeServices()
{
    return std::make_unique<LinuxServices>();
}

} // namespace platform
