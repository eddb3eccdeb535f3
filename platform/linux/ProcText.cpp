// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/ProcText.h"

#include "platform/linux/CheckedNumbers.h"

#include <charconv>

namespace platform::linux_backend {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n";
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::optional<std::uint64_t> TakeNumber(std::string_view& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    std::uint64_t value = 0;
    const char* first = text.data() + start;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // On overflow from_chars still passes the whole run of digits, so end lies behind them and the
    // text moves on as usual.
    if (error == std::errc::result_out_of_range)
        value = Saturated;
    else if (error != std::errc())
        return std::nullopt;
    text.remove_prefix(std::size_t(end - text.data()));
    return value;
}

std::optional<std::uint64_t> KeyedNumber(std::string_view line, std::string_view key)
{
    // The length is tested first so that line[key.size()] exists; the colon keeps a key from
    // matching a longer one that begins with it.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
        return std::nullopt;
    line.remove_prefix(key.size() + 1);
    return TakeNumber(line);
}

namespace {

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the character a lead byte starts, 1 for any other byte.
std::size_t SequenceLength(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    if ((byte & 0xE0) == 0xC0)
        return 2;
    if ((byte & 0xF0) == 0xE0)
        return 3;
    if ((byte & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // The byte at the limit continues a character only when a lead byte at
    // most three bytes back starts one that reaches past the limit.
    std::size_t lead = maxBytes;
    // Take "a" and a two-byte character, cut at 2: lead steps back from byte 2 to byte 1, where 1
    // + 2 > 2, so only "a" is kept.
    while (lead > 0 && maxBytes - lead < 3 && IsContinuationByte(text[lead]))
        --lead;
    std::size_t cut = maxBytes;
    if (lead < maxBytes && lead + SequenceLength(text[lead]) > maxBytes && lead > 0)
        cut = lead;
    return text.substr(0, cut);
}

} // namespace platform::linux_backend
