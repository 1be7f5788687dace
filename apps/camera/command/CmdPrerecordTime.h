#pragma once
// The pre-recording time commands of the recording page (editor 39, BorvLineEdit of seconds;
// journal source "Command/CmdPrerecordTime"): Clear, Load (5 to 300 seconds where the camera's server
// and video format record wide, else 5 to 30), Select (the model's default or the saved time)
// and Reload (after the video format changed; within the narrow range an illegal time becomes
// 30). What each does is RecordTimeCmd's on RecordTimeField::Prerecord().
//
//   editor.AddCommand(new CmdPrerecordTimeSelect(CMD_SOURCE_CAM_INFO));
//
// GUI thread only.

#include "apps/camera/command/RecordTimeCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdPrerecordTimeClear : public RecordTimeCmd
{
    Q_OBJECT
public:
    CmdPrerecordTimeClear();
};

class CmdPrerecordTimeLoad : public RecordTimeCmd
{
    Q_OBJECT
public:
    CmdPrerecordTimeLoad();
};

class CmdPrerecordTimeSelect : public RecordTimeCmd
{
    Q_OBJECT
public:
    explicit CmdPrerecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
};

class CmdPreRecordTimeReload : public RecordTimeCmd
{
    Q_OBJECT
public:
    CmdPreRecordTimeReload();
};
