// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NativeServices.h"

#include "platform/windows/WindowsServices.h"

namespace platform {

std::unique_ptr<SystemServices> CreateNativeServices()
{
    return std::make_unique<WindowsServices>();
}

} // namespace platform
