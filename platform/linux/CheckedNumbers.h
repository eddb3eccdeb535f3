// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Arithmetic on the 64-bit figures the kernel reports. A file that claims
// more than 64 bits can hold gives the largest figure, never a small one.

#include <cstdint>
#include <limits>

namespace platform::linux_backend {

inline constexpr std::uint64_t Saturated = std::numeric_limits<std::uint64_t>::max();

constexpr std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? Saturated : sum;
}

constexpr std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? Saturated : product;
}

} // namespace platform::linux_backend
