#include "apps/camera/command/CmdRecordInterval.h"

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdRecordIntervalFile {

BorvComboBox *IvIntervalBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_RECORD_INTERVAL, {}));
}

// The camera editor and the box, with the line of the first one missing.
BorvComboBox *IvFetchIntervalBox(AbstractCamEditCmd *cmd)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return nullptr;
    }
    BorvComboBox *box = IvIntervalBox(edit);
    if (!box)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "record interval combobox is null");
    return box;
}

void IvAppendIntervals(BorvComboBox *box, const QStringList &intervals)
{
    for (const QString &text : intervals)
        box->addItem(text);
}

}  // namespace CmdRecordIntervalFile

using namespace CmdRecordIntervalFile;

CmdRecordIntervalClear::CmdRecordIntervalClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_RECORD_INTERVAL)
{
}

void CmdRecordIntervalClear::Execute()
{
    BorvComboBox *box = IvFetchIntervalBox(this);
    if (!box)
        return;
    box->blockSignals(true);
    box->clear();
    box->blockSignals(false);
}

CmdRecordIntervalLoad::CmdRecordIntervalLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_RECORD_INTERVAL)
{
}

void CmdRecordIntervalLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_RECORD_INTERVAL})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load record interval command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = IvIntervalBox(edit);
    const QStringList intervals = edit->GetCapInfo()->GetCamRecCap()->recordIntervalList;
    if (!box || intervals.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no record interval retrieved from camera cap info");
        return;
    }
    BorvSignalBlocker blocker(box);
    IvAppendIntervals(box, intervals);
}

CmdRecordIntervalSelect::CmdRecordIntervalSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_RECORD_INTERVAL), m_source(source)
{
}

void CmdRecordIntervalSelect::Execute()
{
    BorvComboBox *box = IvFetchIntervalBox(this);
    if (!box)
        return;
    if (box->count() == 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no item to select in record interval combobox");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    box->blockSignals(true);
    SwitchDataSource(
        m_source,
        [edit, box] {
            CameraCapInfo *cap = edit->GetCapInfo();
            if (!cap) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "cap info is null");
                return;
            }
            const QString def = cap->GetCamRecCap()->defRecordInterval;
            if (def.isEmpty()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                         "default record interval get from cap info is empty");
                return;
            }
            if (box->SelectByText(def, -1) < 0)
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "default record interval '%s' not found",
                         qUtf8Printable(def));
        },
        [edit, box] {
            CamInfo *camera = edit->GetCamInfo();
            if (!camera || !camera->IsDataReady()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "select from cam info with cam info null");
                return;
            }
            const QString saved = camera->GetCamRecInfo().recTime;
            if (box->SelectByText(saved, -1) < 0)
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                         "record interval from cam info '%s' is not in record interval combo box",
                         qUtf8Printable(saved));
        },
        "unhandled data source '%d'");
    box->blockSignals(false);
}

CmdRecordIntervalReload::CmdRecordIntervalReload()
    : AbstractCamEditCmd(CMD_TYPE_RELOAD, CMD_READ_NONE, CMD_WRITE_RECORD_INTERVAL)
{
}

void CmdRecordIntervalReload::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_RECORD_INTERVAL})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload record interval command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = IvIntervalBox(edit);
    if (!box)
        return;
    const CamRecCap *cap = edit->GetCapInfo()->GetCamRecCap();
    const QString current = box->currentText();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Record inteval original, default = [%s, %s]",
             qUtf8Printable(current), qUtf8Printable(cap->defRecordInterval));
    BorvSignalBlocker blocker(box);
    box->clear();
    IvAppendIntervals(box, cap->recordIntervalList);
    if (box->SelectByText(current, -1) < 0)
        box->SelectByText(cap->defRecordInterval, -1);
}

CmdRecordIntervalShow::CmdRecordIntervalShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_RECORD_INTERVAL)
{
}

void CmdRecordIntervalShow::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_ESTIMATE_SPACE})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show record interval command abort");
        return;
    }
    const bool adding = params.editorType == CAM_EDITOR_ADD || params.editorType == CAM_EDITOR_BATCH_ADD;
    GetCameraEdit()->SetEditorVisible(EDITOR_IDX_ESTIMATE_SPACE, !adding, {});
}
