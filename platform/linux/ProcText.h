// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the parsers of system texts (/proc, /etc).

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform::linux_backend {

// text without the blanks (spaces, tabs, line ends) at its two ends.
std::string_view Trimmed(std::string_view text);

// Calls visit with each line of text, without its line end. A visit that
// returns a bool stops the walk by returning false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, std::string_view>, bool>) {
            if (!visit(text.substr(0, end)))
                return;
        } else {
            visit(text.substr(0, end));
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// The whole of text as one number, nothing before or after it (no blanks
// either); base is for integers only. Empty when text is not such a number
// or the number does not fit.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text, int base = 10)
{
    const char* const end = text.data() + text.size();
    Number number{};
    std::from_chars_result parsed;
    if constexpr (std::is_floating_point_v<Number>)
        parsed = std::from_chars(text.data(), end, number);
    else
        parsed = std::from_chars(text.data(), end, number, base);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        return std::nullopt;
    return number;
}

// Reads a run of decimal digits at the start of text (after blanks) and
// drops it from text; empty when there is none. A run too long for 64 bits
// gives the largest 64-bit value.
std::optional<std::uint64_t> TakeNumber(std::string_view& text);

// The number of a "Key:   value [unit]" line whose key is exactly key.
std::optional<std::uint64_t> KeyedNumber(std::string_view line, std::string_view key);

// At most maxBytes bytes of text, never ending inside a UTF-8 character
// that the text holds whole. Bytes that are not valid UTF-8 are cut where
// the limit falls, so that a cut never leaves a non-empty text empty.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace platform::linux_backend
