// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers shown to the user and read back from the window, in the user's
// locale. The C locale has no thousands separator, so it is replaced by
// English conventions: grouped figures then still show and parse.

#include <QLocale>
#include <QString>

namespace toolkit {

// The locale that formats and parses numbers: the default locale
// (QLocale::system() unless the program sets another), English for C.
QLocale UserLocale();

// How Format writes a number.
enum class NumberPattern {
    Grouped,     // a whole number with thousands separators: 2.097.024
    TwoDecimals, // two decimals, not grouped: 1234,50
    TwoDigits,   // a whole number of at least two digits, not grouped: 07
};

// Formats value in the pattern; halves are rounded away from zero.
QString Format(double value, NumberPattern pattern);

// A count of bytes in whole kilobytes, grouped, rounded to the nearest
// kilobyte, as the memory tab and the process memory column show it.
QString KilobyteText(unsigned long long bytes);

// Reads text written by Format (or typed in the user's locale) as a double;
// thousands separators are accepted. 0 when the text is not a number.
double ParseNumber(const QString& text);

// An integer without blanks, leading zeros or separators; "-" when negative.
QString PlainDecimal(long long value);

} // namespace toolkit
