#pragma once
// The detection-mode menus of the two customized schedule types (editors 67 and 68,
// DetectionModeMenuIf; journal source "Command/CmdScheduleDetection"). Load offers the modes the
// model and camera have: tampering, audio, doorbell and door access by the model's detection
// capabilities, PIR where the camera's PIR mask covers its saved video format and PIR does not
// depend on motion detection, REX for an intercom with inputs, door lock and unlock for an
// intercom, the camera applications when it has any. Select checks every mode for the model's
// defaults, else imports the saved masks.
//
//   editor.AddCommand(new CmdScheduleDetectionLoad);
//   editor.AddCommand(new CmdScheduleDetectionSelect(CMD_SOURCE_CAM_INFO));
//
// Both check the editor, the capability and both menus first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdScheduleDetectionLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdScheduleDetectionLoad();
    void Execute() override;
};

class CmdScheduleDetectionSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdScheduleDetectionSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};
