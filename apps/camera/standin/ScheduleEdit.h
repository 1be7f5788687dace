#pragma once
// STAND-IN: the recording schedule page (indices 65 to 70) in its least form until its own work
// lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class ScheduleEdit : public CamLeastPageStandIn
{
public:
    explicit ScheduleEdit(QWidget *parent = nullptr);
};
