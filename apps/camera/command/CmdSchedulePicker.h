#pragma once
// The weekly recording schedule of the schedule page (editor 65, BorvSchedulePicker; journal
// source "Command/CmdSchedulePicker"). Select, for the model's defaults, sets continuous
// recording in every slot while a saved camera is edited (the edge storage and retrieval fields,
// 73 and 87, exist only then; without them the grid keeps what it shows), and otherwise imports
// the saved camera's schedule, turned to the grid's day order (CamScheduleDayOrder). A schedule
// that is not 7 days of 48 slots is refused by the grid, which then keeps what it shows.
//
//   editor.AddCommand(new CmdSchedulePickerSelect(CMD_SOURCE_CAM_INFO));
//
// Tests the editor and the grid itself (alarm lines); the grid's signals are blocked while it
// changes and unblocked afterwards. GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class BorvSchedulePicker;

class CmdSchedulePickerSelect : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    explicit CmdSchedulePickerSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source);
    void Execute() override;

private:
    void SelectFromCapInfo();
    void SelectFromCamInfo();

    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
    AbstractCameraEdit *m_edit = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
