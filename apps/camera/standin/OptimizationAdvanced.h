#pragma once
// STAND-IN: the advanced optimisation page (indices 171 to 183) in its least form until its own
// work lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class OptimizationAdvanced : public CamLeastPageStandIn
{
public:
    explicit OptimizationAdvanced(QWidget *parent = nullptr);
};
