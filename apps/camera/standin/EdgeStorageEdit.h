#pragma once
// STAND-IN: the edge recording's camera storage page (indices 73 to 83) in its least form until
// its own work lands, which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class EdgeStorageEdit : public CamLeastPageStandIn
{
public:
    explicit EdgeStorageEdit(QWidget *parent = nullptr);
};
