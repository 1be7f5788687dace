#pragma once
// The field of view's commands (editor 23 on the stream page, a BorvComboBox of texts; journal
// source "Command/CmdFov"), from the rule engine's field-of-view capability and list. Clear
// empties the box; Load offers the rule engine's entries, every one when the channel box
// (editor 8) holds two channels or more, else those the model allows under the current mount
// type (editor 9); Select makes current the rule engine's entry (the first item when the box
// lacks it) or the saved one, appended when the box lacks it (data source 0 or 1); Show hides
// the row when the model offers no choice.
//
//   editor.AddCommand(new CmdFovSelect(CMD_SOURCE_CAM_INFO));
//
// Each runs the framework checks first. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdFovClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFovClear();
    void Execute() override;
};

class CmdFovLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFovLoad();
    void Execute() override;
};

class CmdFovSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdFovSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvComboBox *m_box = nullptr;
};

class CmdFovShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdFovShow();
    void Execute() override;
};
