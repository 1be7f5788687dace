#pragma once
// STAND-IN: the recording page (recording settings and space estimate) (indices 39 to 51) in its
// least form until its own work lands, which replaces this file; see CamLeastPageStandIn.h. GUI
// thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class RecordEdit : public CamLeastPageStandIn
{
public:
    explicit RecordEdit(QWidget *parent = nullptr);
};
