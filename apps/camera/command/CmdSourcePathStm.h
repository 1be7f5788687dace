#pragma once
// The stream path field's commands (editor 13, a BorvLineEdit; journal source
// "Command/CmdSourcePathStm") of a user-defined camera: the part of the stream address after its
// protocol prefix, account included ("user:password@host:port/path"), which the user-defined
// capability source reads back as a URL. Clear empties it; Select writes the empty text for a
// new camera (data source 0) or the path built from the saved account, host, port and source
// path (1; the empty text unless the brand is "User" and the source no file); Show shows it for the user-defined brand unless the source type is a file (3), with
// the cursor at the start.
//
//   editor.AddCommand(new CmdSourcePathStmSelect(CMD_SOURCE_CAM_INFO));
//
// The path carries the stream's password: no command writes it to the journal. Each runs the
// framework checks first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvLineEdit;
class CamDeviceInfo;

class CmdSourcePathStmClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourcePathStmClear();
    void Execute() override;
};

class CmdSourcePathStmSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdSourcePathStmSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

    // "%1:%2@%3:%4%5": user name, password, host, port and the saved path (which starts with
    // its own "/").
    static QString StreamPathText(const CamDeviceInfo &device);

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvLineEdit *m_line = nullptr;
};

class CmdSourcePathStmShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourcePathStmShow();
    void Execute() override;
};
