// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's texts are UTF-16; the program's are UTF-8. These conversions
// are pure, so that names with accents can be tested without a system to
// hand them.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::windows_backend {

// A lone surrogate, which file and registry names may hold, becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// A byte that starts no valid UTF-8 sequence becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

// At most maxLength code units of text (maxLength more than 1): a longer
// text is cut after a whole character and ends with "…".
std::u16string CutWithEllipsis(std::u16string_view text, std::size_t maxLength);

// Copies text into a fixed field with its NUL, cut at a character boundary
// to fit, and clears the rest of the field. Every character that fits is
// kept, so a name never comes out empty unless it was.
void CopyToField(std::string_view text, char* field, std::size_t fieldSize);

template <std::size_t Size>
void CopyToField(std::string_view text, char (&field)[Size])
{
    CopyToField(text, field, Size);
}

} // namespace platform::windows_backend
