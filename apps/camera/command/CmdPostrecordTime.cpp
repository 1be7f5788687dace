#include "apps/camera/command/CmdPostrecordTime.h"

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/RecordTimeField.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvLineEdit.h"

namespace CmdPostrecordTimeFile {
const RecordTimeField kPostrecordField(EDITOR_IDX_POSTRECORD_TIME, 120, "postrecord");
}  // namespace CmdPostrecordTimeFile

using CmdPostrecordTimeFile::kPostrecordField;

CmdPostrecordTimeClear::CmdPostrecordTimeClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_POSTRECORD_TIME)
{
}

void CmdPostrecordTimeClear::Execute()
{
    kPostrecordField.Clear(this);
}

CmdPostrecordTimeLoad::CmdPostrecordTimeLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_POSTRECORD_TIME)
{
}

void CmdPostrecordTimeLoad::Execute()
{
    kPostrecordField.Load(this);
}

CmdPostrecordTimeSelect::CmdPostrecordTimeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_POSTRECORD_TIME), m_source(source)
{
}

void CmdPostrecordTimeSelect::Execute()
{
    BorvLineEdit *field = kPostrecordField.Fetch(this);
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
    kPostrecordField.Reload(this);
}
