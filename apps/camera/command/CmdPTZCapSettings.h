#pragma once
// The PTZ control option of the advanced device page (journal source "Command/CmdPTZCapSettings"):
// the "Enable PTZ control" check box, editor 105, whose visibility is the whole "Camera Capability
// Settings" panel's. Clear unchecks it; Load has nothing to load; Select checks it (source 0) or
// takes the camera's saved flag, on when the record lacks it (source 1); Show shows the panel when
// the model always has PTZ or one of its stream entries grants it for the channel, field of view,
// video mode and mount type in the editor and, for a multi-stream model, a stream the three
// profiles use (the number after the last space of boxes 25 to 27). Show leaves the check state
// alone.
//
//   editor.AddCommand(new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO));
//
// Each runs the framework checks first and unblocks the box's signals when done. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdPTZCapSettingsClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPTZCapSettingsClear();
    void Execute() override;
};

class CmdPTZCapSettingsLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPTZCapSettingsLoad();
    void Execute() override;
};

class CmdPTZCapSettingsSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdPTZCapSettingsSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCameraInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};

class CmdPTZCapSettingsShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPTZCapSettingsShow();
    void Execute() override;
};
