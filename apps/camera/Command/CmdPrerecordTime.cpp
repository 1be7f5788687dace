#include "apps/camera/Command/CmdPrerecordTime.h"

#include "apps/camera/CamInfo.h"
#include "apps/camera/CamRecCap.h"
#include "apps/camera/CameraCapInfo.h"
#include "apps/camera/FullCameraEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"

namespace CmdPrerecordTimeFile {

constexpr int kPreMin = 5;
constexpr int kPreWideMax = 300;
constexpr int kPreNarrowMax = 30;
constexpr CAMERA_EDITOR_IDX kPreField = EDITOR_IDX_PRERECORD_TIME;

BorvLineEdit *PreTimeField(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(kPreField, {}));
}

BorvLineEdit *PreFetchTimeField(AbstractCamEditCmd *cmd)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return nullptr;
    }
    BorvLineEdit *field = PreTimeField(edit);
    if (!field)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "prerecord time combobox is null");
    return field;
}

// Whether the range is the wide one: the server and video format of the camera being added (the
// current format) or of the saved camera (its saved format, or the current one when reloading).
// False with *ok false when a saved camera is needed and not there.
bool PreWideRange(AbstractCamEditCmd *cmd, bool currentFormat, bool *ok)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    auto *full = dynamic_cast<FullCameraEdit *>(edit);
    const bool adding = full && (full->GetMode() == FullCameraEdit::MODE_ADD ||
                                 full->GetMode() == FullCameraEdit::MODE_BATCH_ADD);
    auto *format = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    const QString current = format ? format->currentText() : QString();
    *ok = true;
    if (adding)
        return IsSupportWideRecord(edit->GetCrvId(), current);
    if (!cmd->CheckCamInfo()) {
        *ok = false;
        return false;
    }
    CamInfo *camera = edit->GetCamInfo();
    return IsSupportWideRecord(camera->GetOwnerCrvId(),
                               currentFormat ? current : camera->GetCamVideoInfo().videoType);
}

}  // namespace CmdPrerecordTimeFile

using namespace CmdPrerecordTimeFile;

CmdPrerecordTimeClear::CmdPrerecordTimeClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_PRERECORD_TIME)
{
}

void CmdPrerecordTimeClear::Execute()
{
    BorvLineEdit *field = PreFetchTimeField(this);
    if (!field)
        return;
    field->blockSignals(true);
    field->clear();
    field->blockSignals(false);
}

CmdPrerecordTimeLoad::CmdPrerecordTimeLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_PRERECORD_TIME)
{
}

void CmdPrerecordTimeLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({kPreField, EDITOR_IDX_VIDEO_FORMAT}) ||
        !PreTimeField(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                 "Load prerecord command abort: check CameraEdit or Editor fail.");
        return;
    }
    bool ok = false;
    const bool wide = PreWideRange(this, false, &ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load prerecord command abort: check CamInfo fail.");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load prerecord command start");
    PreTimeField(GetCameraEdit())->SetIntRange(kPreMin, wide ? kPreWideMax : kPreNarrowMax, false);
}

CmdPrerecordTimeSelect::CmdPrerecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_PRERECORD_TIME), m_source(source)
{
}

void CmdPrerecordTimeSelect::Execute()
{
    BorvLineEdit *field = PreFetchTimeField(this);
    if (!field)
        return;
    AbstractCameraEdit *edit = GetCameraEdit();
    field->blockSignals(true);
    SwitchDataSource(
        m_source,
        [edit, field] {
            CameraCapInfo *cap = edit->GetCapInfo();
            if (!cap) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "cap info is null");
                return;
            }
            field->setText(cap->GetCamRecCap()->defPrerecordTime);
        },
        [edit, field] {
            CamInfo *camera = edit->GetCamInfo();
            if (!camera || !camera->IsDataReady()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "loading from cam info with cam info null");
                return;
            }
            field->setText(camera->GetCamRecInfo().preRecTime);
        },
        "unhandled data source '%d'");
    field->blockSignals(false);
}

CmdPreRecordTimeReload::CmdPreRecordTimeReload()
    : AbstractCamEditCmd(CMD_TYPE_RELOAD, CMD_READ_CAP_INFO, CMD_WRITE_PRERECORD_TIME)
{
}

void CmdPreRecordTimeReload::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors({kPreField, EDITOR_IDX_VIDEO_FORMAT}) ||
        !PreTimeField(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                 "Reload prerecord command abort: check CameraEdit or Editor fail.");
        return;
    }
    bool ok = false;
    const bool wide = PreWideRange(this, true, &ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload prerecord command abort: check CamInfo fail.");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload prerecord command start");
    BorvLineEdit *field = PreTimeField(GetCameraEdit());
    field->SetIntRange(kPreMin, wide ? kPreWideMax : kPreNarrowMax, false);
    if (wide)
        return;
    field->Validate();
    if (!field->IsLegal()) {
        field->setText(QString::number(kPreNarrowMax));
        field->SetLegal(true);
    }
}
