#pragma once
// The post-recording time of the recording page (editor 40, BorvLineEdit of seconds; journal source
// "Command/CmdPostrecordTime"). Clear empties it; Load sets its allowed range, 5 to 300 seconds
// where the camera's server and video format record wide (IsSupportWideRecord), else 5 to 120
// (the server and format of the camera being added, or of the saved camera); Select sets the
// model's default or the saved time; Reload, run after the video format (editor 10) changed,
// sets the range for the current format and, within the narrow range, replaces an illegal time
// by 120.
//
//   editor.AddCommand(new CmdPostrecordTimeSelect(CMD_SOURCE_CAM_INFO));
//
// Clear and Select test the editor and the field themselves (alarm lines) and leave its signals
// unblocked; Load and Reload run the framework checks. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdPostrecordTimeClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPostrecordTimeClear();
    void Execute() override;
};

class CmdPostrecordTimeLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPostrecordTimeLoad();
    void Execute() override;
};

class CmdPostrecordTimeSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdPostrecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};

class CmdPostRecordTimeReload : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPostRecordTimeReload();
    void Execute(const CamEditCmdParams &params) override;
};
