#include "apps/camera/Command/CmdPostrecordTime.h"

#include "apps/camera/CamInfo.h"
#include "apps/camera/CamRecCap.h"
#include "apps/camera/CameraCapInfo.h"
#include "apps/camera/FullCameraEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"

namespace CmdPostrecordTimeFile {

constexpr int kPostMin = 5;
constexpr int kPostWideMax = 300;
constexpr int kPostNarrowMax = 120;
constexpr CAMERA_EDITOR_IDX kPostField = EDITOR_IDX_POSTRECORD_TIME;

BorvLineEdit *PostTimeField(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(kPostField, {}));
}

BorvLineEdit *PostFetchTimeField(AbstractCamEditCmd *cmd)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return nullptr;
    }
    BorvLineEdit *field = PostTimeField(edit);
    if (!field)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "postrecord time combobox is null");
    return field;
}

// Whether the range is the wide one: the server and video format of the camera being added (the
// current format) or of the saved camera (its saved format, or the current one when reloading).
// False with *ok false when a saved camera is needed and not there.
bool PostWideRange(AbstractCamEditCmd *cmd, bool currentFormat, bool *ok)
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

}  // namespace CmdPostrecordTimeFile

using namespace CmdPostrecordTimeFile;

CmdPostrecordTimeClear::CmdPostrecordTimeClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_POSTRECORD_TIME)
{
}

void CmdPostrecordTimeClear::Execute()
{
    BorvLineEdit *field = PostFetchTimeField(this);
    if (!field)
        return;
    field->blockSignals(true);
    field->clear();
    field->blockSignals(false);
}

CmdPostrecordTimeLoad::CmdPostrecordTimeLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_POSTRECORD_TIME)
{
}

void CmdPostrecordTimeLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({kPostField, EDITOR_IDX_VIDEO_FORMAT}) ||
        !PostTimeField(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                 "Load postrecord command abort: check CameraEdit or Editor fail.");
        return;
    }
    bool ok = false;
    const bool wide = PostWideRange(this, false, &ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load postrecord command abort: check CamInfo fail.");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load postrecord command start");
    PostTimeField(GetCameraEdit())->SetIntRange(kPostMin, wide ? kPostWideMax : kPostNarrowMax, false);
}

CmdPostrecordTimeSelect::CmdPostrecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_POSTRECORD_TIME), m_source(source)
{
}

void CmdPostrecordTimeSelect::Execute()
{
    BorvLineEdit *field = PostFetchTimeField(this);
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
            field->setText(cap->GetCamRecCap()->defPostrecordTime);
        },
        [edit, field] {
            CamInfo *camera = edit->GetCamInfo();
            if (!camera || !camera->IsDataReady()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "selec from cam info with cam info null");
                return;
            }
            field->setText(camera->GetCamRecInfo().postRecTime);
        },
        "unhandled data source '%d'");
    field->blockSignals(false);
}

CmdPostRecordTimeReload::CmdPostRecordTimeReload()
    : AbstractCamEditCmd(CMD_TYPE_RELOAD, CMD_READ_CAP_INFO, CMD_WRITE_POSTRECORD_TIME)
{
}

void CmdPostRecordTimeReload::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors({kPostField, EDITOR_IDX_VIDEO_FORMAT}) ||
        !PostTimeField(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                 "Reload postrecord command abort: check CameraEdit or Editor fail.");
        return;
    }
    bool ok = false;
    const bool wide = PostWideRange(this, true, &ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload postrecord command abort: check CamInfo fail.");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload postrecord command start");
    BorvLineEdit *field = PostTimeField(GetCameraEdit());
    field->SetIntRange(kPostMin, wide ? kPostWideMax : kPostNarrowMax, false);
    if (wide)
        return;
    field->Validate();
    if (!field->IsLegal()) {
        field->setText(QString::number(kPostNarrowMax));
        field->SetLegal(true);
    }
}
