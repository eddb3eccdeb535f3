#pragma once
// Room for a slider's handle. A style draws the handle at a fixed size, and
// a slider lower than that shows it clipped; with tick marks below, Fusion
// even clips it at the height it suggests itself.

class QSlider;

namespace toolkit {

// Makes the slider as high as its style needs to show the whole handle,
// keeping its top, then moves it up only as far as it must to end within
// the first `roomHeight` pixels of its container.
void FitHeightToHandle(QSlider& slider, int roomHeight);

} // namespace toolkit
