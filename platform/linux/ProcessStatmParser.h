// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the figure of /proc/<pid>/statm that the memory status needs.

#include "platform/Records.h"

#include <optional>
#include <string_view>

namespace platform::linux_backend {

// The process's mapped address space in bytes (VmSize): the first field of
// statm, counted in pages of pageSize bytes; empty when the text does not
// start with a number, the largest 64-bit count when it does not fit.
std::optional<ULONGLONG> ParseStatmSize(std::string_view statm, ULONGLONG pageSize);

} // namespace platform::linux_backend
