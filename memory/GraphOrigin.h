#pragma once
// The load graph's strip grows by a step and moves left by a step on every
// scroll, and the traces' last x grow with it; all of them are 16-bit
// numbers. Before they can pass that limit, the strip and both traces are
// renumbered by one offset, which brings the strip's left edge back to 0
// and leaves the picture on screen as it was.

#include <cstdint>

namespace toolkit {
class PictureBox;
}

// Far enough below 32767 that a strip of this width, one more tick of two
// scrolls of the largest step and the traces on it stay in range.
inline constexpr int GraphRenumberWidth = 30000;

// Renumbers when the strip is wider than GraphRenumberWidth; true if it did.
bool KeepGraphCoordinatesSmall(toolkit::PictureBox& strip, std::int16_t& cpuX, std::int16_t& memX);

// Moves the strip's origin to its first column in view: the strip's left
// edge becomes 0, its width and both traces' x shrink by the same offset.
// A trace left far behind (hidden while the other ran on) is out of view
// either way; it stops at the smallest 16-bit x.
void RenumberGraph(toolkit::PictureBox& strip, std::int16_t& cpuX, std::int16_t& memX);
