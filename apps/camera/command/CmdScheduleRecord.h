#pragma once
// The stream profiles of the scheduled recording kinds on the recording profile page (journal
// source "Command/CmdScheduleRecord"): continuous (editor 54), motion detection (55), customized
// 1 (56) and customized 2 (57), BorvComboBox items with the profile numbers 0 to 2 as data.
// Select picks "Balanced" (1) for the model's defaults, else entries 2 to 5 of the saved camera's
// profile list (none current for a number the box lacks); the data source comes from the run's
// parameters.
//
//   editor.AddCommand(new CmdScheduleRecordSelect);
//
// Checks the editor and the boxes first; changes them with their signals blocked. GUI thread
// only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdScheduleRecordSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdScheduleRecordSelect();
    void Execute(const CamEditCmdParams &params) override;
};
