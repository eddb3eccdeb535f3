// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Win32 error code that stands for an errno of a failed process call, so
// that the program learns why a command failed in the same terms on every
// system: a refusal (EPERM, EACCES) is ERROR_ACCESS_DENIED and a process that
// is gone (ESRCH) is ERROR_INVALID_PARAMETER, as OpenProcess gives on Windows
// for an id that names no process.

#include "platform/Records.h"

#include <cerrno>

namespace platform::linux_backend {

constexpr DWORD Win32ErrorOf(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
        return DWORD(ERROR_ACCESS_DENIED);
    case ESRCH:
        return DWORD(ERROR_INVALID_PARAMETER);
    default:
        return DWORD(ERROR_GEN_FAILURE);
    }
}

} // namespace platform::linux_backend
