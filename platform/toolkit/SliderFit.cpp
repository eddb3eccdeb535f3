#include "platform/toolkit/SliderFit.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace toolkit {

namespace {

// Where the style puts the handle of this slider at that height.
QRect handleAtHeight(const QSlider& slider, int height)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.rect.setHeight(height);
    option.orientation = slider.orientation();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.upsideDown = slider.invertedAppearance();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

} // namespace

void FitHeightToHandle(QSlider& slider, int roomHeight)
{
    // Far more than any style's handle, so that a style that never fits
    // cannot make the slider grow without end.
    const int tallest = std::max(slider.height(), 4 * slider.minimumSizeHint().height());
    QRect place = slider.geometry();
    while (place.height() < tallest) {
        const QRect handle = handleAtHeight(slider, place.height());
        if (handle.top() >= 0 && handle.bottom() < place.height())
            break;
        place.setHeight(place.height() + 1);
    }
    place.moveBottom(std::min(place.bottom(), roomHeight - 1));
    slider.setGeometry(place);
}

} // namespace toolkit
