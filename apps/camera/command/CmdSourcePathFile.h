#pragma once
// The file path field's commands (editor 15, a BorvElideLabel that shows the file name and keeps
// the whole path as its empty text; journal source "Command/CmdSourcePathFile") of a
// user-defined camera with a file source. Clear shows "None"; Select takes the saved source path
// whatever data source the editor passes; Show shows the row for the user-defined brand with
// source type 3 only.
//
//   editor.AddCommand(new CmdSourcePathFileSelect(CMD_SOURCE_CAM_INFO));
//
// Each runs the framework checks first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdSourcePathFileClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourcePathFileClear();
    void Execute() override;
};

class CmdSourcePathFileSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    // The data source is not used: the file is always the saved one.
    explicit CmdSourcePathFileSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;
};

class CmdSourcePathFileShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourcePathFileShow();
    void Execute() override;
};
