#include "apps/camera/command/CmdPrerecordTime.h"

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/RecordTimeField.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvLineEdit.h"

namespace CmdPrerecordTimeFile {
const RecordTimeField kPrerecordField(EDITOR_IDX_PRERECORD_TIME, 30, "prerecord");
}  // namespace CmdPrerecordTimeFile

using CmdPrerecordTimeFile::kPrerecordField;

CmdPrerecordTimeClear::CmdPrerecordTimeClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_PRERECORD_TIME)
{
}

void CmdPrerecordTimeClear::Execute()
{
    kPrerecordField.Clear(this);
}

CmdPrerecordTimeLoad::CmdPrerecordTimeLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_PRERECORD_TIME)
{
}

void CmdPrerecordTimeLoad::Execute()
{
    kPrerecordField.Load(this);
}

CmdPrerecordTimeSelect::CmdPrerecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_PRERECORD_TIME), m_source(source)
{
}

void CmdPrerecordTimeSelect::Execute()
{
    BorvLineEdit *field = kPrerecordField.Fetch(this);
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
    kPrerecordField.Reload(this);
}
