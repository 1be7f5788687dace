/*
 * Sets the visibility of one schedule editor from the capability and the current state of two
 * widgets, not from the saved camera, so it follows what the user has just changed on the page.
 */
#include "apps/camera/command/CmdCustomSettings.h"

#include <QAbstractButton>
#include <QComboBox>

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"

CmdCustomSettingsShow::CmdCustomSettingsShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_CUSTOM_SETTINGS)
{
}

void CmdCustomSettingsShow::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    QAbstractButton *edge = nullptr;
    QComboBox *method = nullptr;
    // The edit pointer is filled only when the three checks pass, so a null pointer further down
    // also stands for a failed check.
    if (CheckCameraEdit() && CheckCapInfo() && CheckEditors({EDITOR_IDX_EDGE_ENABLE, EDITOR_IDX_RETRIEVE_METHOD})) {
        edit = GetCameraEdit();
        edge = qobject_cast<QAbstractButton *>(edit->GetEditor(EDITOR_IDX_EDGE_ENABLE, {}));
        method = qobject_cast<QComboBox *>(edit->GetEditor(EDITOR_IDX_RETRIEVE_METHOD, {}));
    }
    const CamRecCap *cap = edit ? edit->GetCapInfo()->GetCamRecCap() : nullptr;
    if (!edge || !method || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show custom settings abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show custom settings start");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Edge cap = %d", cap->hasEdgeStg ? 1 : 0);
    // This matches because CmdEdgeRetrieveLoad fills the list from the same string id; both places
    // have to keep using it.
    const bool onSchedule = method->currentText() == StrTable::LoadStr(StrTable::edge_storage_retrieve_on_sch);
    if (cap->hasEdgeStg && edge->isChecked() && onSchedule)
        edit->HideEditor(EDITOR_IDX_SCHEDULE_CUSTOM);
    else
        edit->ShowEditor(EDITOR_IDX_SCHEDULE_CUSTOM);
}
