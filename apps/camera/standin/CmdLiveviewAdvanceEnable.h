#pragma once
// STAND-IN until the live view dynamic stream commands land (with their load and select
// commands, in Command/): enables the live view page's event trigger button, switch profile
// (124) and minimum duration (126) exactly while the event-detection choice (121) is checked,
// and selects the saved camera's minimum duration by data (the first item when it has none; left
// alone without a loaded camera). Checks the editor and the fields 121, 122, 124 and 126 first;
// changes the fields with their signals blocked. GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"

class CmdLiveviewAdvanceEnable : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewAdvanceEnable();
    void Execute() override;
};
