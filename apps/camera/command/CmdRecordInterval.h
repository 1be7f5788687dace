#pragma once
// The record interval of the advanced recording page ("Truncate video every (minutes)", editor
// 109, BorvComboBox items of minute texts) and the required-space estimate button (41) (journal
// source "Command/CmdRecordInterval"). Clear empties the box; Load appends the model's interval
// list; Select makes current the model's default interval or the saved one (none current when
// the box lacks it); Reload refills the list keeping the current interval (else the default);
// Show hides the estimate row while a camera is being added (full editor add and batch add).
//
//   editor.AddCommand(new CmdRecordIntervalSelect(CMD_SOURCE_CAM_INFO));
//
// Clear and Select test the editor and the box themselves (alarm lines) and leave the box's
// signals unblocked; the others run the framework checks. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class CmdRecordIntervalClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordIntervalClear();
    void Execute() override;
};

class CmdRecordIntervalLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordIntervalLoad();
    void Execute() override;
};

class CmdRecordIntervalSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdRecordIntervalSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};

class CmdRecordIntervalReload : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordIntervalReload();
    void Execute(const CamEditCmdParams &params) override;
};

class CmdRecordIntervalShow : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdRecordIntervalShow();
    void Execute(const CamEditCmdParams &params) override;
};
