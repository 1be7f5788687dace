#pragma once
// The source type field's commands (editor 12, a BorvComboBox whose item data is 1 RTSP stream,
// 2 HTTP stream, 3 file; journal source "Command/CmdSourceType") of a user-defined camera. Clear
// empties the box; Load appends the three types; Select makes the RTSP stream current for a new
// camera (data source 0) or the saved type (1; a camera without one ends with no current item)
// and then posts the box's currentIndexChanged, so the device page reacts once after the run;
// Show shows the box only while the brand is the user-defined one ("User").
//
//   editor.AddCommand(new CmdSourceTypeSelect(CMD_SOURCE_CAM_INFO));
//
// Load tests the editor, the box and the capability itself (alarm lines); the others run the
// framework checks. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdSourceTypeClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourceTypeClear();
    void Execute() override;
};

class CmdSourceTypeLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourceTypeLoad();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdSourceTypeSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdSourceTypeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdSourceTypeShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdSourceTypeShow();
    void Execute() override;
};
