// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/Utf16Text.h"

#include <algorithm>
#include <cstring>

namespace platform::windows_backend {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // The 20 bits left are split in two: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
        c -= 0x10000;
        out += char16_t(0xD800 | c >> 10);
        out += char16_t(0xDC00 | (c & 0x3FF));
    }
}

// Decodes the UTF-8 sequence at the start of text and drops it from text.
// An ill-formed one (a stray continuation byte, a cut sequence, an overlong
// form, a surrogate or a value past U+10FFFF) gives U+FFFD for its first byte.
char32_t TakeCodePoint(std::string_view& text)
{
    // Reads the first byte unchecked, so text must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    char32_t c = lead;
    char32_t smallest = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0x80) {
        text.remove_prefix(1);
        return Replacement;
    }
    if (text.size() < length) {
        text.remove_prefix(1);
        return Replacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            // Dropping only the lead lets the byte that broke the sequence be decoded afresh: E2
            // 41 42 gives U+FFFD, A, B.
            text.remove_prefix(1);
            return Replacement;
        }
        c = c << 6 | (byte & 0x3F);
    }
    // Lead and continuation bytes can look right and still encode a bad value: E0 80 80 decodes to
    // 0, below the 0x800 minimum for three bytes.
    if (c < smallest || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) {
        text.remove_prefix(1);
        return Replacement;
    }
    text.remove_prefix(length);
    return c;
}

} // namespace

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    // A lower bound, since one unit can take up to three bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
            c = Replacement;
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    // Ends because each call removes at least one byte.
    while (!text.empty())
        AppendUtf16(out, TakeCodePoint(text));
    return out;
}

std::u16string CutWithEllipsis(std::u16string_view text, std::size_t maxLength)
{
    if (text.size() <= maxLength)
        return std::u16string(text);
    std::size_t kept = maxLength - 1;
    // Not between the two halves of a surrogate pair.
    if (text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF)
        --kept;
    return std::u16string(text.substr(0, kept)) + u'\u2026';
}

void CopyToField(std::string_view text, char* field, std::size_t fieldSize)
{
    if (fieldSize == 0)
        return;
    // One byte is held back for the NUL. With "aé" (61 C3 A9) and a field of 3, length starts at
    // 2, where A9 is a continuation byte, and drops to 1, keeping "a".
    std::size_t length = std::min(text.size(), fieldSize - 1);
    // Back off over continuation bytes to the start of the character that
    // does not fit whole.
    if (length < text.size())
        while (length > 0 && IsContinuation(static_cast<unsigned char>(text[length])))
            --length;
    std::memcpy(field, text.data(), length);
    // Clears at least one byte, which supplies the NUL.
    std::memset(field + length, 0, fieldSize - length);
}

} // namespace platform::windows_backend
