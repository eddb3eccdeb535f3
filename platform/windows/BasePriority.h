// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Records.h"

#include <optional>

namespace platform::windows_backend {

// The base priority a process of the given priority class runs at, as a
// snapshot of Windows reports it in pcPriClassBase: 24 real time, 13 high,
// 10 above normal, 8 normal, 6 below normal, 4 idle. None for any other
// value, such as the 0 of a failed GetPriorityClass.
std::optional<LONG> BasePriorityOfClass(DWORD priorityClass);

} // namespace platform::windows_backend
