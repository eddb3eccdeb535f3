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

// Formats value with one of the display patterns "###,##0" (whole number,
// grouped), "0.00" (two decimals, not grouped) or "00" (whole number, at least
// two digits). Halves are rounded away from zero.
QString Format(double value, const QString& pattern);

// Reads text written by Format (or typed in the user's locale) as a double;
// thousands separators are accepted. 0 when the text is not a number.
double ParseNumber(const QString& text);

// An integer without blanks, leading zeros or separators; "-" when negative.
QString PlainDecimal(long long value);

} // namespace toolkit
