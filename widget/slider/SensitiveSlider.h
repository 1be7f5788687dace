#pragma once
// The video-analytics sensitivity slider: stored levels 0 to 10 (5 at construction), dots over 2,
// 5 and 8, and the level as the user knows it (1, 10, 20 ... 100) in the tooltip, shown only while
// the slider is visible. GUI thread only.

#include "widget/slider/TicksSliderBase.h"

class SensitiveSlider : public TicksSliderBase
{
    Q_OBJECT
public:
    explicit SensitiveSlider(QWidget *parent = nullptr);

    QString TooltipText() const override;

public slots:
    void SlotShowTooltip() override;

protected:
    void SetTickMark() override;
};
