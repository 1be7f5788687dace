/*
 * Puts a weekly schedule into the editor's grid, either one uniform default or the saved camera's
 * own. Execute looks up the editor and the grid, keeps them in members for the helper that the
 * data source selects, and clears them afterwards. The grid's signals stay blocked around the
 * helper, so listeners do not take the import for a user's edit.
 */
#include "apps/camera/command/CmdSchedulePicker.h"

#include "apps/camera/record/CamInfo.h"
#include "apps/camera/record/CamScheduleDayOrder.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace CmdSchedulePickerFile {

// The value given to ResetSchedule to fill the default schedule with.
constexpr int kPkContinuous = 1;

}  // namespace CmdSchedulePickerFile

CmdSchedulePickerSelect::CmdSchedulePickerSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_PICKER), m_source(source)
{
}

void CmdSchedulePickerSelect::Execute()
{
    m_edit = GetCameraEdit();
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return;
    }
    m_picker = qobject_cast<BorvSchedulePicker *>(m_edit->GetEditor(EDITOR_IDX_SCHEDULE, {}));
    if (!m_picker) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "schedule picker is null");
        return;
    }
    // The helpers report failure by a log line and a plain return, so control still reaches the
    // unblocking below.
    m_picker->blockSignals(true);
    SwitchDataSource(
        m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
        "unhandled data source '%d'");
    m_picker->blockSignals(false);
    m_edit = nullptr;
    m_picker = nullptr;
}

void CmdSchedulePickerSelect::SelectFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "select from cap info");
    // Neither widget's value is read. Their presence alone decides whether the grid is reset.
    auto *edge = qobject_cast<BorvCheckBox *>(m_edit->GetEditor(EDITOR_IDX_EDGE_ENABLE, {}));
    auto *retrieve = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_RETRIEVE_METHOD, {}));
    if (!edge) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "edge storage checkbox is null");
        return;
    }
    if (!retrieve) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "schedule retrieve combobox is null");
        return;
    }
    if (!m_edit->GetCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "cap info is null");
        return;
    }
    // Starts empty; ResetSchedule receives it by reference and builds the rows.
    QList<QList<int>> schedule;
    BorvSchedulePicker::ResetSchedule(schedule, CmdSchedulePickerFile::kPkContinuous);
    m_picker->ImportSchedule(schedule);
}

void CmdSchedulePickerSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo() || !CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select shcedule picker from cam info abort");
        return;
    }
    const QList<QList<int>> &saved = m_edit->GetCamInfo()->GetCamRecScheduleInfo().recSchedule;
    // The conversion comes first because the saved day order differs from the grid's. The warning
    // gives the number of saved rows, cast to int to match %d.
    if (!m_picker->ImportSchedule(CamScheduleDayOrder::ToGrid(saved)))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Saved schedule of %d rows not imported",
                 static_cast<int>(saved.size()));
}
