#pragma once
// The stream setup field's commands (journal source "Command/CmdStmSetup"): the allocation of
// the model's streams to the three profiles, editors 25 (high quality, the recording stream), 26
// (balanced, the live-view stream) and 27 (low bandwidth, the mobile stream), BorvComboBox items
// named "Stream {0}" with the stream number as item data. Clear empties the three boxes; Load
// gives each box the rule engine's stream list (stream 1 alone when the list is empty); Select
// makes the allocated stream current in each box, from the rule engine's allocation (data source
// 0) or from the saved camera's three stream numbers (data source 1, a saved stream the boxes
// lack appended). The stream profile commands read the allocation back from these boxes.
//
//   editor.AddCommand(new CmdStmSetupClear);
//   editor.AddCommand(new CmdStmSetupLoad);
//   editor.AddCommand(new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO));
//
// Each checks the camera editor, the data it reads and the three boxes first, writes its abort
// line and changes nothing when one fails; the boxes change with their signals blocked, the
// previous blocked states restored. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvComboBox;

class CmdStmSetupClear : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdStmSetupClear();
    void Execute() override;
};

class CmdStmSetupLoad : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    CmdStmSetupLoad();
    void Execute() override;
};

class CmdStmSetupSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdStmSetupSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectStmAllocFromCapInfo();
    void SelectStmAllocFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    QList<BorvComboBox *> m_boxes;
};
