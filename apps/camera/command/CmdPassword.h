#pragma once
// The password field's commands (editor 20, a BorvLineEdit; journal source
// "Command/CmdPassword"). Clear empties it; Select writes the model's default password only when
// the user name field (19, filled earlier in the same run) holds a name (data source 0), or the
// saved password unless it is empty (1); Show hides it for a user-defined camera (brand "User").
//
//   editor.AddCommand(new CmdPasswordSelect(CMD_SOURCE_CAP_INFO));
//
// Each runs the framework checks first and changes nothing when one fails. No password reaches
// the journal. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvLineEdit;

class CmdPasswordClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPasswordClear();
    void Execute() override;
};

class CmdPasswordSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdPasswordSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvLineEdit *m_line = nullptr;
};

class CmdPasswordShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdPasswordShow();
    void Execute() override;
};
