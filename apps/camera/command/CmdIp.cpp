/*
 * Clears, fills, enables and shows the IP address field, depending on the brand chosen in the
 * editor. Except for the clear, the commands read the brand key from the vendor field at the time
 * they run, so that field must be set first. A cloud brand leaves the address empty and disabled,
 * and a user-defined camera has its row hidden.
 */
#include "apps/camera/command/CmdIp.h"

#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

// Gives null when the field is not a BorvLineEdit, which the callers treat as an abort.
BorvLineEdit *IpEdit(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(CAMERA_EDITOR_IP, {}));
}

// Shared by the commands that read the brand, so that a missing vendor field stops them before its
// key is looked up.
const QList<CAMERA_EDITOR_IDX> kIpWithBrand{CAMERA_EDITOR_IP, CAMERA_EDITOR_VENDOR};

}  // namespace

CmdIpBase::CmdIpBase(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                     CAMERA_EDIT_COMMAND_WRITE_PRIORITY write)
    : AbstractCamEditCmd(type, read, write)
{
}

CmdIpClear::CmdIpClear() : CmdIpBase(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_IP)
{
}

void CmdIpClear::Execute()
{
    BorvLineEdit *ip = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_IP}) || !(ip = IpEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "ip clear command abort");
        return;
    }
    BorvSignalBlocker blocker(ip);
    ip->clear();
}

CmdIpSelect::CmdIpSelect() : CmdIpBase(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_IP)
{
}

void CmdIpSelect::Execute()
{
    BorvLineEdit *ip = nullptr;
    if (!CheckCameraEdit() || !CheckCamInfo() || !CheckEditors(kIpWithBrand) ||
        !(ip = IpEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "ip select command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const QString host = edit->GetCamInfo()->GetCamDeviceInfo().host;
    // Tested before the brand, so a record without a host logs an error for a cloud camera too,
    // and the field keeps its text.
    if (host.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "ip gotten from cam info is empty");
        return;
    }
    BorvSignalBlocker blocker(ip);
    ip->setText(IsNetatmoCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)) ? QString() : host);
    // setText leaves the cursor at the end; moving it to the front shows the start of a host name
    // longer than the field.
    ip->setCursorPosition(0);
}

CmdIpEnable::CmdIpEnable() : CmdIpBase(CMD_TYPE_ENABLE, CMD_READ_NONE, CMD_WRITE_IP)
{
}

void CmdIpEnable::Execute()
{
    BorvLineEdit *ip = nullptr;
    if (!CheckCameraEdit() || !CheckEditors(kIpWithBrand) || !(ip = IpEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Ip enable command abort");
        return;
    }
    const bool cloud = IsNetatmoCamera(CmdFieldKey(GetCameraEdit(), CAMERA_EDITOR_VENDOR));
    // Only the cloud case erases the text. After a change from the cloud brand to another one the
    // field is enabled again but still empty, because the old address isn't kept.
    ip->setEnabled(!cloud);
    if (cloud)
        ip->clear();
}

CmdIpShow::CmdIpShow() : CmdIpBase(CMD_TYPE_SHOW, CMD_READ_CAM_INFO, CMD_WRITE_IP)
{
}

void CmdIpShow::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors(kIpWithBrand)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "ip show command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    // Works by index and needs no cast. Hiding leaves the text alone, so the address is there
    // again when another brand is chosen.
    edit->SetEditorVisible(CAMERA_EDITOR_IP, !IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)),
                           {});
}
