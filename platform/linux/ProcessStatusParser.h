#pragma once
// Reads the figures of /proc/<pid>/status that the memory status needs.

#include "platform/Records.h"

#include <optional>
#include <string_view>

namespace platform::linux_backend {

// The process's mapped address space in bytes ("VmSize:  123456 kB"); empty
// when the text has no such line (a kernel thread, for one).
std::optional<ULONGLONG> ParseVmSize(std::string_view status);

} // namespace platform::linux_backend
