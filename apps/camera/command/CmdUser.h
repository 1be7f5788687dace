#pragma once
// The user name field's commands (editor 19, a BorvLineEdit; journal source "Command/CmdUser"):
// the account with which the recording server signs in to the camera. Clear empties it; Select
// writes the model's default user name (data source 0, also an empty one) or the saved one (1);
// Show hides it for a user-defined camera (brand key "User", compared with case), whose account
// is part of its stream path.
//
//   editor.AddCommand(new CmdUserSelect(CMD_SOURCE_CAM_INFO));
//
// Each runs the framework checks first and changes nothing when one fails. The only account
// value written to the journal is the model's default user name. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvLineEdit;

class CmdUserClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdUserClear();
    void Execute() override;
};

class CmdUserSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdUserSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvLineEdit *m_line = nullptr;
};

class CmdUserShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdUserShow();
    void Execute() override;
};
