// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storing a floating-point value into a 16- or 32-bit integer rounds to the
// nearest whole number, a half going to the even neighbour (62.5 -> 62,
// 37.5 -> 38), and keeps the value inside the integer's range.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace toolkit {

namespace detail {
template <typename Int>
Int RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // std::nearbyint follows the current rounding mode, which is to-nearest
    // (halves to even) unless a program changes it; this one never does.
    const double rounded = std::nearbyint(value);
    if (rounded <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (rounded >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return Int(rounded);
}
} // namespace detail

inline std::int16_t RoundToInt16(double value) { return detail::RoundHalfEven<std::int16_t>(value); }
inline std::int32_t RoundToInt32(double value) { return detail::RoundHalfEven<std::int32_t>(value); }

} // namespace toolkit
