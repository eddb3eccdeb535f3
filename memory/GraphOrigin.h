// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The life of the load graph's strip, picGraph, from three places.
//
// Scrolling (modTicker::PlotSample). The strip lies in the viewport
// picBackRight, as wide as the viewport's inside at first. Each sample draws
// a trace one step further right (modTicker::GraphStep pixels). When that
// reaches within GraphScrollMargin of the strip's right end, the strip grows
// by the step and moves left by the step: its right end stays at the
// viewport's right edge and the picture scrolls left. "Limpar Gráfico"
// (modTicker::mnuClear_Click) brings it back to the viewport's width at 0.
//
// Renumbering (this file). The strip's width and place and the traces' last
// x are 16-bit numbers that grow for as long as the graph runs. Once the
// strip is wider than GraphRenumberWidth, before any of them can pass 32767,
// the tick renumbers them all by one offset: the strip's left edge comes
// back to 0, its width and both traces' x shrink alike, and the picture on
// screen stays as it was.
//
// Keeping the picture (toolkit::PictureBox::fitDrawing). The strip's backing
// image does not grow with it: it holds the columns from a margin left of
// the viewport to the strip's right end, and moves along when the strip has
// scrolled a margin further, letting go of what has passed out of view. So
// memory stays bounded however long the graph runs.

#include <cstdint>

namespace toolkit {
class PictureBox;
}

// How near the strip's right end, in pixels, a trace makes the strip scroll.
inline constexpr int GraphScrollMargin = 5;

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
