#pragma once
// The day-of-week condition of the recording filter: a multi-select field of the seven days
// (0 Sunday to 6 Saturday) with "Weekend" and "Weekdays" presets. Every day is ticked until the
// first reset, which keeps only the first day. Its chip says "All" for all seven days, else the
// ticked day names. GUI thread only.

#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvMultiSelectMenu.h"

class DayInWeekSelectField : public BorvMultiSelectField
{
    Q_OBJECT
public:
    explicit DayInWeekSelectField(QWidget *parent = nullptr);

    void Reset() override;
};
