// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real operating-system services of the platform the program is built
// for. Each backend defines CreateNativeServices in its own folder; the build
// picks the backend.

#include "platform/SystemServices.h"

#include <memory>

namespace platform {

std::unique_ptr<SystemServices> CreateNativeServices();

} // namespace platform
