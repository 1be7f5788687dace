#pragma once
// The resource monitor's memory bar: a level bar titled "RAM" (not translated). GUI thread only.

#include "desktop/taskbar/ProgressBarWidget.h"

class RamProgressBarWidget : public ProgressBarWidget
{
    Q_OBJECT
public:
    explicit RamProgressBarWidget(QWidget *parent);
};
