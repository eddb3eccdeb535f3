// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/OsRelease.h"

#include "platform/linux/ProcText.h"

namespace platform::linux_backend {

namespace {

std::string unquoted(std::string_view value)
{
    // Between single quotes a backslash is an ordinary character. The size test keeps a lone quote
    // from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return std::string(value.substr(1, value.size() - 2));
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::string(value);

    std::string text;
    const std::string_view inner = value.substr(1, value.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // Inside double quotes a backslash only escapes these four.
        if (inner[i] == '\\' && i + 1 < inner.size()
            && std::string_view("\"\\$`").find(inner[i + 1]) != std::string_view::npos)
            ++i;
        // After an escape, i already stands on the escaped character: a\$b becomes a$b, while a\nb
        // keeps its backslash.
        text += inner[i];
    }
    return text;
}

} // namespace

std::optional<std::string> ParsePrettyName(std::string_view osRelease)
{
    constexpr std::string_view Key = "PRETTY_NAME=";
    std::optional<std::string> prettyName;
    ForEachLine(osRelease, [&prettyName, Key](std::string_view line) {
        line = Trimmed(line);
        if (line.starts_with(Key))
            prettyName = unquoted(line.substr(Key.size()));
    });
    return prettyName;
}

} // namespace platform::linux_backend
