// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/NumberFormat.h"

#include <cmath>

namespace toolkit {

// Turns numbers into text and back through one shared locale, so that grouped output parses again;
// each call takes its own copy, so options set on it never leak into another call.
QLocale UserLocale()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString Format(double value, NumberPattern pattern)
{
    QLocale locale = UserLocale();
    const auto whole = static_cast<long long>(std::round(value));
    switch (pattern) {
    case NumberPattern::TwoDecimals:
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Rounding first settles halves away from zero: 0.125 becomes 12.5, then 13, then 0.13.
        return locale.toString(std::round(value * 100.0) / 100.0, 'f', 2);
    case NumberPattern::TwoDigits: {
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // The sign is left off until after padding, so -7 gives -07.
        const QString digits = locale.toString(std::llabs(whole));
        return (whole < 0 ? locale.negativeSign() : QString())
            + digits.rightJustified(2, locale.zeroDigit().at(0));
    }
    case NumberPattern::Grouped:
        break;
    }
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(whole);
}

QString KilobyteText(unsigned long long bytes)
{
    // Dividing as double keeps the fraction for rounding: 1536 bytes give 1.5, shown as 2.
    return Format(double(bytes) / 1024.0, NumberPattern::Grouped);
}

double ParseNumber(const QString& text)
{
    QLocale locale = UserLocale();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // A caller can't tell failed parsing from a real zero.
    return ok ? value : 0.0;
}

QString PlainDecimal(long long value)
{
    return QString::number(value);
}

} // namespace toolkit
