#pragma once
// The two switches of the advanced recording page (journal source "Command/CmdRecording"):
// disable recording and rotation (editor 108) and mute audio recording (111), BorvCheckBox.
// Select unchecks both for the model's defaults and sets them from the saved camera otherwise;
// the data source comes from the run's parameters.
//
//   editor.AddCommand(new CmdRecordingSelect);
//
// Checks the editor and both boxes first; changes them with their signals blocked. GUI thread
// only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdRecordingSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordingSelect();
    void Execute(const CamEditCmdParams &params) override;
};
