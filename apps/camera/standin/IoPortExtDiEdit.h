#pragma once
// STAND-IN: the external digital input page (indices 186 to 188) in its least form until its own
// work lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class IoPortExtDiEdit : public CamLeastPageStandIn
{
public:
    explicit IoPortExtDiEdit(QWidget *parent = nullptr);
};
