/*
 * Sets range and steps and gives the base class a single tick, at 0.
 */
#include "widget/slider/ImageEnhanceSlider.h"

ImageEnhanceSlider::ImageEnhanceSlider(QWidget *parent) : TicksSliderBase(parent)
{
    SetTickMark();
    setRange(-5, 5);
    setSingleStep(1);
    setPageStep(1);
}

void ImageEnhanceSlider::SetTickMark()
{
    m_tickMarks = {0};
}
