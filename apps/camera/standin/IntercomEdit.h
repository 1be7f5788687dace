#pragma once
// STAND-IN: the intercom page (indices 144 to 150) in its least form until its own work lands,
// which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class IntercomEdit : public CamLeastPageStandIn
{
public:
    explicit IntercomEdit(QWidget *parent = nullptr);
};
