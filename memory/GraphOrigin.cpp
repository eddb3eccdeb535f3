// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/GraphOrigin.h"

#include "platform/toolkit/PictureBox.h"

#include <algorithm>
#include <limits>

// Once the strip has outgrown the limit, takes the width scrolled off to the left out of the strip
// and both traces.
bool KeepGraphCoordinatesSmall(toolkit::PictureBox& strip, std::int16_t& cpuX, std::int16_t& memX)
{
    if (strip.width() <= GraphRenumberWidth)
        return false;
    RenumberGraph(strip, cpuX, memX);
    return true;
}

void RenumberGraph(toolkit::PictureBox& strip, std::int16_t& cpuX, std::int16_t& memX)
{
    const int offset = std::max(0, -strip.x());
    const auto shifted = [offset](std::int16_t x) {
        // Clamped as int before narrowing: 0 - 33000 stops at -32768, where a bare cast would wrap
        // to 32536.
        return std::int16_t(std::max<int>(x - offset, std::numeric_limits<std::int16_t>::min()));
    };
    cpuX = shifted(cpuX);
    memX = shifted(memX);
    strip.ShiftOrigin(offset);
}
