#pragma once
// The stream profiles of the three other recording kinds on the advanced recording page (journal
// source "Command/CmdOtherRecord"): live view alert clips (editor 112), action rule recording
// (113) and manual recording (114), BorvComboBox items with the profile numbers 0 to 2 as data.
// Select picks "Balanced" (1) for the model's defaults, else entries 6, 7 and 8 of the saved
// camera's profile list (none current for a number the box lacks); the data source comes from
// the run's parameters.
//
//   editor.AddCommand(new CmdOtherRecordSelect);
//
// Checks the editor and the boxes first; changes them with their signals blocked. GUI thread
// only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdOtherRecordSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdOtherRecordSelect();
    void Execute(const CamEditCmdParams &params) override;
};
