#pragma once
// STAND-IN: the general optimisation page (indices 153 to 168) in its least form until its own
// work lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class OptimizationGeneral : public CamLeastPageStandIn
{
public:
    explicit OptimizationGeneral(QWidget *parent = nullptr);
};
