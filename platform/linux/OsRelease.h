// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The distribution's name from an os-release file (os-release(5)).

#include <optional>
#include <string>
#include <string_view>

namespace platform::linux_backend {

// PRETTY_NAME as the shell would read it: quotes removed, backslash escapes
// inside double quotes resolved; the last assignment wins. Nothing when the
// file does not set it.
std::optional<std::string> ParsePrettyName(std::string_view osRelease);

} // namespace platform::linux_backend
