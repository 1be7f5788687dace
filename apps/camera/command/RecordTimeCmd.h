#pragma once
// The four commands of one recording time field (RecordTimeField: the pre- or post-recording
// time), by type: Clear empties the field; Load sets its allowed range for the saved camera's
// video format (or the one being added); Select, with the data source given, sets the model's
// default or the saved time; Reload, run after the video format (editor 10) changed, sets the
// range for the current format and, within the narrow range, replaces an illegal time by the
// narrow limit. Clear and Select test the editor and the field themselves (alarm lines) and
// leave the field's signals unblocked; Load and Reload run the framework checks. The command
// classes (CmdPrerecordTimeClear, ..., CmdPostRecordTimeReload) give only their field and type.
// GUI thread only.

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "player/camera/CamEditCmdParams.h"

class RecordTimeField;

class RecordTimeCmd : public AbstractCamEditCmd
{
    Q_OBJECT
public:
    // Clear, Load, Select or Reload of field; source is read by a Select only.
    RecordTimeCmd(const RecordTimeField &field, CAMERA_EDIT_COMMAND_TYPE type,
                  CAMERA_EDIT_COMMAND_DATA_SOURCE source = CMD_SOURCE_CAP_INFO);

    // Clear, Load and Select run here; a Reload runs with the parameters.
    void Execute() override;
    void Execute(const CamEditCmdParams &params) override;

private:
    void Select();

    const RecordTimeField &m_field;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_source;
};
