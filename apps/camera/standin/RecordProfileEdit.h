#pragma once
// STAND-IN: the recording profile page (indices 54 to 62) in its least form until its own work
// lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class RecordProfileEdit : public CamLeastPageStandIn
{
public:
    explicit RecordProfileEdit(QWidget *parent = nullptr);
};
