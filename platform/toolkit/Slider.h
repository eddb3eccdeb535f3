// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal slider with tick marks below its track, drawn here rather
// than by the style: a style draws them in whatever height is left under
// the handle (Fusion cuts them short in a low slider) and in a shade of the
// background (Fusion's almost vanish on a dark palette). Here each mark has
// its whole length, below the handle, in the palette's text colour.

#include <QList>
#include <QLine>
#include <QSlider>

namespace toolkit {

class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent);

    // The tick marks as drawn, one a tick interval from the minimum.
    QList<QLine> tickMarks() const;
    // Makes the slider as high as the handle and the marks under it need,
    // keeping its top, then moves it up only as far as it must to end
    // within the first roomHeight pixels of its container.
    void fitHeight(int roomHeight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the style puts the handle at this position, at that height.
    QRect handleAt(int position, int height) const;
    QList<QLine> tickMarksAtHeight(int height) const;
    int tickLength() const;
};

} // namespace toolkit
