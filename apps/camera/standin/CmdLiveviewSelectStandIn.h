#pragma once
// STAND-IN until the live view source, profile and dynamic stream commands land (in Command/):
// selects the live view page's fields from the saved camera in one command, as their select
// commands will: the live view and mobile profiles (117, 118) from the first two entries of the
// camera's profile list (balanced when an entry has no item), the dynamic mode radios (119 to
// 121) from "enableAdvLive" and "advLiveTrigAuto", the event menu (122) from the saved event text
// and maximized-display flag, the switch profile (124) from entry 11 of the profile list and the
// minimum duration (126) by data, its first item when the saved value has none. Checks the editor,
// the saved camera and the fields first; the fields change with their signals blocked. It carries the
// dynamic stream select command's triple, the command that replaces it. GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"

class CmdLiveviewSelectStandIn : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdLiveviewSelectStandIn();
    void Execute() override;
};
