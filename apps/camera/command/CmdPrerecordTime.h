#pragma once
// The pre-recording time of the recording page (editor 39, BorvLineEdit of seconds; journal source
// "Command/CmdPrerecordTime"). Clear empties it; Load sets its allowed range, 5 to 300 seconds
// where the camera's server and video format record wide (IsSupportWideRecord), else 5 to 30
// (the server and format of the camera being added, or of the saved camera); Select sets the
// model's default or the saved time; Reload, run after the video format (editor 10) changed,
// sets the range for the current format and, within the narrow range, replaces an illegal time
// by 30.
//
//   editor.AddCommand(new CmdPrerecordTimeSelect(CMD_SOURCE_CAM_INFO));
//
// Clear and Select test the editor and the field themselves (alarm lines) and leave its signals
// unblocked; Load and Reload run the framework checks. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdPrerecordTimeClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPrerecordTimeClear();
    void Execute() override;
};

class CmdPrerecordTimeLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPrerecordTimeLoad();
    void Execute() override;
};

class CmdPrerecordTimeSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdPrerecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};

class CmdPreRecordTimeReload : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPreRecordTimeReload();
    void Execute(const CamEditCmdParams &params) override;
};
