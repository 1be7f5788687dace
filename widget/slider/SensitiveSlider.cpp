/*
 * Supplies the ticks, the range and a tooltip text that VAUtils converts from the stored level.
 */
#include "widget/slider/SensitiveSlider.h"

#include "widget/analytics/VAUtils.h"

SensitiveSlider::SensitiveSlider(QWidget *parent) : TicksSliderBase(parent)
{
    // Called here because a base class constructor cannot reach this override.
    SetTickMark();
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(1);
    setValue(5);
}

void SensitiveSlider::SetTickMark()
{
    m_tickMarks = {2, 5, 8};
}

QString SensitiveSlider::TooltipText() const
{
    return QString::number(VAUtils::SensitivityDb2Ui(value()));
}

void SensitiveSlider::SlotShowTooltip()
{
    if (isVisible()) {
        TicksSliderBase::SlotShowTooltip();
    }
}
