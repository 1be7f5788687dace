#pragma once
// STAND-IN: the cloud client identity fields of the device page (editors 17 and 18) and the
// device fields whose commands have not landed (video and audio format), filled by one command
// until the cloud client identity and audio commands land; their issues take them out
// of here, and the camera editor's batches queue those commands in place of this one. Follows
// the command contract (checks first, then the fields through GetEditor with their signals
// blocked).
//
// ACTION_FILL writes the client id and secret split from the saved host ("id,secret") of a
// cloud camera ("Netatmo"), after the brand command of its run, then ACTION_SHOW; ACTION_SHOW shows the client
// identity rows for the cloud brand only; ACTION_CLEAR empties the client identity and
// video and audio format fields. Its triple is one no command class has. GUI thread only.

#include "apps/camera/Command/AbstractCamEditCmd.h"

class CmdDeviceFieldsStandIn : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    enum ACTION : int
    {
        ACTION_FILL = 0,
        ACTION_CLEAR = 2,
        ACTION_SHOW = 3,
    };

    explicit CmdDeviceFieldsStandIn(ACTION action);

    void Execute() override;

private:
    void Fill();
    void Clear();
    void Show();

    ACTION m_action;
};
