#pragma once
// The post-recording time commands of the recording page (editor 40, BorvLineEdit of seconds;
// journal source "Command/CmdPostrecordTime"): Clear, Load (5 to 300 seconds where the camera's server
// and video format record wide, else 5 to 120), Select (the model's default or the saved time)
// and Reload (after the video format changed; within the narrow range an illegal time becomes
// 120). What each does is RecordTimeCmd's on RecordTimeField::Postrecord().
//
//   editor.AddCommand(new CmdPostrecordTimeSelect(CMD_SOURCE_CAM_INFO));
//
// GUI thread only.

#include "apps/camera/command/RecordTimeCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdPostrecordTimeClear : public RecordTimeCmd
{
    Q_OBJECT
public:
    CmdPostrecordTimeClear();
};

class CmdPostrecordTimeLoad : public RecordTimeCmd
{
    Q_OBJECT
public:
    CmdPostrecordTimeLoad();
};

class CmdPostrecordTimeSelect : public RecordTimeCmd
{
    Q_OBJECT
public:
    explicit CmdPostrecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
};

class CmdPostRecordTimeReload : public RecordTimeCmd
{
    Q_OBJECT
public:
    CmdPostRecordTimeReload();
};
