#pragma once
// STAND-IN: clears the device fields whose commands have not landed (the video and audio format
// lists) on the device page's reset, until the video format and audio commands take their place
// there; their issues remove this file. Follows the command contract (checks first, then the
// fields through GetEditor with their signals blocked). ACTION_CLEAR is its only action; its
// triple is one no command class has. GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"

class CmdDeviceFieldsStandIn : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    enum ACTION : int
    {
        ACTION_CLEAR = 2,
    };

    explicit CmdDeviceFieldsStandIn(ACTION action);

    void Execute() override;

private:
    ACTION m_action;
};
