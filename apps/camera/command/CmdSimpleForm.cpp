/*
 * Supplies two lookups, from a command to its editor and from the editor to its device capability,
 * that log a missing link, and a text setter for line edits.
 */
#include "apps/camera/command/CmdSimpleForm.h"

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "core/JournalSender.h"
#include "widget/input/BorvLineEdit.h"

AbstractCameraEdit *CmdEditOrAlarm(AbstractCamEditCmd *cmd)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    if (!edit)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
    return edit;
}

CamDeviceCap *CmdDeviceCapOrAlarm(AbstractCameraEdit *edit)
{
    CameraCapInfo *info = edit->GetCapInfo();
    if (!info) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "cap info is null");
        return nullptr;
    }
    return info->GetCamDeviceCap();
}

void CmdSetText(BorvLineEdit *line, const QString &text)
{
    line->setText(text);
    // After setText the cursor stands at the end, so a long text would show its tail instead of
    // its beginning.
    line->setCursorPosition(0);
}
