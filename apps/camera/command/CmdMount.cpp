/*
 * Empties, fills, selects in and shows or hides the mount type box of a camera editor, one command
 * for each step. Each run looks up the editor and whatever else it needs afresh, and changes
 * nothing when one of them is missing. Load only appends, so Clear belongs before it, and Select
 * can only pick among items that Load has added. Show needs the device capability but not the box.
 */
#include "apps/camera/command/CmdMount.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/command/CmdSimpleForm.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

namespace CmdMountFile {

BorvComboBox *MountBox(AbstractCameraEdit *edit)
{
    // The cast gives null for a missing widget as well as for one of another class, so one test
    // covers both.
    auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_MOUNT_TYPE, {}));
    if (!box)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "mount type combobox is null");
    return box;
}

}  // namespace CmdMountFile

using namespace CmdMountFile;

CmdMountClear::CmdMountClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_MOUNT_TYPE)
{
}

void CmdMountClear::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = CmdEditOrAlarm(this);
    BorvComboBox *box = edit ? MountBox(edit) : nullptr;
    if (!box)
        return;
    box->blockSignals(true);
    box->clear();
    box->blockSignals(false);
}

CmdMountLoad::CmdMountLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_MOUNT_TYPE)
{
}

void CmdMountLoad::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = CmdEditOrAlarm(this);
    BorvComboBox *box = edit ? MountBox(edit) : nullptr;
    // Null passes down the chain: no editor gives no box and no box gives no capability, so the
    // test of cap covers all three.
    CamDeviceCap *cap = box ? CmdDeviceCapOrAlarm(edit) : nullptr;
    if (!cap)
        return;
    // With an empty list the box keeps whatever it held before the run.
    if (cap->camMountTypeList.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no mount type retrieved from camera cap info");
        return;
    }
    box->blockSignals(true);
    // An unknown number maps to the empty text, which the box does not take.
    for (int type : qAsConst(cap->camMountTypeList))
        box->addItem(CamCapUtils::MapMountType(type), type);
    box->blockSignals(false);
}

CmdMountSelect::CmdMountSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_VIDEO_MODE, CMD_WRITE_MOUNT_TYPE)
{
}

void CmdMountSelect::Execute(const CamEditCmdParams &params)
{
    // Both members are valid only until the end of this run. The two Select functions use them
    // untested, so they must be called from here only.
    m_edit = CmdEditOrAlarm(this);
    m_box = m_edit ? MountBox(m_edit) : nullptr;
    if (m_box && m_box->count() == 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "no item to select in mount type combobox");
    } else if (m_box) {
        m_box->blockSignals(true);
        SwitchDataSource(
            params.capSource, [&] { SelectFromCapInfo(params); }, [this] { SelectFromCamInfo(); },
            "unhandled data source '%d'");
        m_box->blockSignals(false);
    }
    // Reached on every path, also after the empty box error, so no pointer outlives the run.
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdMountSelect::SelectFromCapInfo(const CamEditCmdParams &params)
{
    m_box->SelectByText(params.editorType == CAM_EDITOR_BATCH_ADD
                            ? params.mountType
                            : StrTable::LoadStr(StrTable::camera_ceiling),
                        -1);
}

void CmdMountSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "select mount type from cam info abort");
        return;
    }
    // GetCamInfo() can be used directly because CheckCamInfo() has passed above.
    const QString mount = m_edit->GetCamInfo()->GetCamDeviceInfo().mountType;
    if (m_box->SelectByText(mount, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "selecting mount type '%s' from cam info failed",
                 qUtf8Printable(mount));
}

CmdMountShow::CmdMountShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_MOUNT_TYPE)
{
}

void CmdMountShow::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = CmdEditOrAlarm(this);
    CamDeviceCap *cap = edit ? CmdDeviceCapOrAlarm(edit) : nullptr;
    if (!cap)
        return;
    // A type of 0 hides the row, 1 or 2 shows it. The items and the selection stay untouched
    // either way.
    edit->SetEditorVisible(CAMERA_EDITOR_MOUNT_TYPE, cap->stmFisheyeType >= 1, {});
}
