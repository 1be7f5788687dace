#pragma once
// The image-enhancement slider of the player (contrast, saturation, sharpness, brightness):
// -5 to 5 in steps of 1, a dot over 0, the position as tooltip. GUI thread only.

#include "widget/slider/TicksSliderBase.h"

class ImageEnhanceSlider : public TicksSliderBase
{
    Q_OBJECT
public:
    explicit ImageEnhanceSlider(QWidget *parent = nullptr);

protected:
    void SetTickMark() override;
};
