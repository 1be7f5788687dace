#pragma once
// STAND-IN: the edge recording's retrieval page (indices 86 to 88) in its least form until its own
// work lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class EdgeRetrieveEdit : public CamLeastPageStandIn
{
public:
    explicit EdgeRetrieveEdit(QWidget *parent = nullptr);
};
