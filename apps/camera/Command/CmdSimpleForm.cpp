#include "apps/camera/Command/CmdSimpleForm.h"

#include "apps/camera/CameraCapInfo.h"
#include "apps/camera/Command/AbstractCamEditCmd.h"
#include "core/JournalSender.h"
#include "widget/BorvLineEdit.h"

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
    line->setCursorPosition(0);
}
