#pragma once
// The forced restart commands of the advanced optimization page (journal source
// "Command/CmdForceRestart"): the scheduled restart (check box 178, days 179, execute time 180,
// "Restart Now" 181), the restart after a disconnection (check box 182, minutes 183) and the
// whole panel (177). Clear unchecks both, writes "1" and "--" into the disabled number fields and
// enables "Restart Now"; Select writes the model's neutral values (capability source 0) or the
// saved intervals and the last restart's local time of day (source 1), then posts the schedule
// box's toggled signal so that the page follows it once the run is over; Show shows the panel for
// a model with a forced restart time.
//
//   editor.AddCommand(new CmdForceRestartSelect);
//
// Each checks the editor, the capability and its widgets first and blocks their signals. GUI
// thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdForceRestartClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdForceRestartClear();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdForceRestartSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdForceRestartSelect();
    void Execute(const CamEditCmdParams &params) override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();
};

class CmdForceRestartShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdForceRestartShow();
    void Execute(const CamEditCmdParams &params) override;
};
