#pragma once
// Small helpers shared by the parsers of system texts (/proc, /etc).

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::linux_backend {

// text without the blanks (spaces, tabs, line ends) at its two ends.
std::string_view Trimmed(std::string_view text);

// Calls visit with each line of text, without its line end.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// Reads a run of decimal digits at the start of text (after blanks) and
// drops it from text; empty when there is none or it does not fit.
std::optional<std::uint64_t> TakeNumber(std::string_view& text);

// The number of a "Key:   value [unit]" line whose key is exactly key.
std::optional<std::uint64_t> KeyedNumber(std::string_view line, std::string_view key);

} // namespace platform::linux_backend
