/*
 * Empties the video and audio format lists when run with ACTION_CLEAR on a usable camera editor,
 * and does nothing for another action value.
 */
#include "apps/camera/standin/CmdDeviceFieldsStandIn.h"

#include "core/JournalSender.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvSignalBlocker.h"

CmdDeviceFieldsStandIn::CmdDeviceFieldsStandIn(ACTION action)
    : AbstractCamEditCmd(static_cast<CAMERA_EDIT_COMMAND_TYPE>(4),
                         static_cast<CAMERA_EDIT_COMMAND_READ_PRIORITY>(10),
                         static_cast<CAMERA_EDIT_COMMAND_WRITE_PRIORITY>(23)),
      m_action(action)
{
}

void CmdDeviceFieldsStandIn::Execute()
{
    if (!CheckCameraEdit() || m_action != ACTION_CLEAR)
        return;
    AbstractCameraEdit *edit = GetCameraEdit();
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_AUDIO_FORMAT}) {
        // A field that is absent or not a combo box is skipped, and the other list is still
        // cleared.
        if (auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}))) {
            BorvSignalBlocker blocker(box);
            box->clear();
        }
    }
}
