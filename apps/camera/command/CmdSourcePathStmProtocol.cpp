/*
 * Sets the protocol label in front of the stream path from the source type that is current in the
 * editor, so the type must be selected before this command runs.
 */
#include "apps/camera/command/CmdSourcePathStmProtocol.h"

#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"

CmdSourcePathStmProtocolLoad::CmdSourcePathStmProtocolLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_SOURCE_PATH_PROTOCOL)
{
}

void CmdSourcePathStmProtocolLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_SOURCE_TYPE, CAMERA_EDITOR_PROTOCOL_PREFIX})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load source path stream protocol command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *type = qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_SOURCE_TYPE, {}));
    auto *prefix = qobject_cast<BorvElideLabel *>(edit->GetEditor(CAMERA_EDITOR_PROTOCOL_PREFIX, {}));
    // The casts can fail even after the checks passed, when a widget is of another class.
    if (!type || !prefix) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load source path stream protocol command abort");
        return;
    }
    // The cases are the item data of CmdSourceTypeLoad. With no current item the value converts to
    // 0 and takes the default branch.
    switch (type->GetCurrentData(QVariant()).toInt()) {
        case 1:
            prefix->setText(QStringLiteral("rtsp://"));
            break;
        case 2:
            prefix->setText(QStringLiteral("http://"));
            break;
        default:
            break;
    }
}
