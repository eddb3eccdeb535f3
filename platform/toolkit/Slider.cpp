// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/Slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace toolkit {

namespace {

// The gap between the handle and the marks.
constexpr int TickGap = 1;

} // namespace

Slider::Slider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // The style lays the handle out above the marks; it draws none of them.
    setTickPosition(QSlider::TicksBelow);
}

int Slider::tickLength() const
{
    // At least 3 pixels, so that a style with a small or zero offset still gets visible marks.
    return std::max(3, style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, nullptr, this));
}

// Asks the style with a changed copy of the slider's state, so that places can be tried without
// moving or resizing the slider itself.
QRect Slider::handleAt(int position, int height) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.rect.setHeight(height);
    option.sliderPosition = position;
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QList<QLine> Slider::tickMarksAtHeight(int height) const
{
    // Without a tick interval the page step serves; the floor of 1 keeps the loop below moving
    // forward. An interval of 4 from 0 to 10 marks 0, 4 and 8, not the maximum.
    const int interval = tickInterval() > 0 ? tickInterval() : std::max(1, pageStep());
    QList<QLine> marks;
    for (int value = minimum(); value <= maximum(); value += interval) {
        const QRect handle = handleAt(value, height);
        // Taken from the handle's own place at that value, so the handle's centre meets the mark
        // when it gets there.
        const int x = handle.center().x();
        const int top = handle.bottom() + 1 + TickGap;
        marks.append(QLine(x, top, x, top + tickLength() - 1));
    }
    return marks;
}

QList<QLine> Slider::tickMarks() const
{
    return tickMarksAtHeight(height());
}

void Slider::fitHeight(int roomHeight)
{
    // Far more than any style's handle, so that a style that never fits
    // cannot make the slider grow without end.
    const int tallest = std::max(height(), 4 * minimumSizeHint().height());
    QRect place = geometry();
    // The handle's place may depend on the height, so the height is found by trying one pixel more
    // at a time.
    while (place.height() < tallest) {
        const QRect handle = handleAt(sliderPosition(), place.height());
        const QList<QLine> marks = tickMarksAtHeight(place.height());
        const int bottom = marks.isEmpty() ? handle.bottom() : marks.first().y2();
        if (handle.top() >= 0 && bottom < place.height())
            break;
        place.setHeight(place.height() + 1);
    }
    // Only ever moves up: a slider at top 90 and 24 high ends at 113, and with a roomHeight of 100
    // it goes to top 76.
    place.moveBottom(std::min(place.bottom(), roomHeight - 1));
    setGeometry(place);
}

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The tick marks are left out here, or the style would draw its own under these.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawLines(tickMarks());
}

} // namespace toolkit
