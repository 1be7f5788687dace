#pragma once
// The resource monitor's processor bar: a level bar titled "CPU" (not translated). GUI thread only.

#include "desktop/taskbar/ProgressBarWidget.h"

class CpuProgressBarWidget : public ProgressBarWidget
{
    Q_OBJECT
public:
    explicit CpuProgressBarWidget(QWidget *parent);
};
