#pragma once
// STAND-IN: the advanced recording page (indices 108 to 114) in its least form until its own work
// lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class RecAdvEdit : public CamLeastPageStandIn
{
public:
    explicit RecAdvEdit(QWidget *parent = nullptr);
};
