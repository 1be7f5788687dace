#include "apps/camera/standin/CmdDeviceFieldsStandIn.h"

#include "apps/camera/CamInfo.h"
#include "apps/camera/Command/CmdFieldKey.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvSignalBlocker.h"

namespace CmdDeviceFieldsStandInFile {

void SetText(BorvLineEdit *edit, const QString &text)
{
    if (!edit)
        return;
    BorvSignalBlocker blocker(edit);
    edit->setText(text);
}

BorvLineEdit *Line(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, {}));
}

}  // namespace CmdDeviceFieldsStandInFile

using namespace CmdDeviceFieldsStandInFile;

CmdDeviceFieldsStandIn::CmdDeviceFieldsStandIn(ACTION action)
    : AbstractCamEditCmd(static_cast<CAMERA_EDIT_COMMAND_TYPE>(4),
                         static_cast<CAMERA_EDIT_COMMAND_READ_PRIORITY>(10),
                         static_cast<CAMERA_EDIT_COMMAND_WRITE_PRIORITY>(23)),
      m_action(action)
{
}

void CmdDeviceFieldsStandIn::Execute()
{
    if (!CheckCameraEdit())
        return;
    switch (m_action) {
        case ACTION_FILL:
            Fill();
            break;
        case ACTION_CLEAR:
            Clear();
            break;
        case ACTION_SHOW:
            Show();
            break;
    }
}

void CmdDeviceFieldsStandIn::Fill()
{
    if (!CheckCamInfo() ||
        !CheckEditors({EDITOR_IDX_BRAND, EDITOR_IDX_CLIENT_ID, EDITOR_IDX_CLIENT_SECRET})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Fill device fields command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const QString host = edit->GetCamInfo()->GetCamDeviceInfo().host;
    // A cloud camera's saved host is "client id,client secret".
    const bool cloud = IsNetatmoCamera(CmdFieldKey(edit, EDITOR_IDX_BRAND));
    const int comma = host.indexOf(QLatin1Char(','));
    SetText(Line(edit, EDITOR_IDX_CLIENT_ID), cloud && comma >= 0 ? host.left(comma) : QString());
    SetText(Line(edit, EDITOR_IDX_CLIENT_SECRET), cloud && comma >= 0 ? host.mid(comma + 1) : QString());
    Show();
}

void CmdDeviceFieldsStandIn::Show()
{
    if (!CheckEditors({EDITOR_IDX_BRAND}))
        return;
    AbstractCameraEdit *edit = GetCameraEdit();
    const bool cloud = IsNetatmoCamera(CmdFieldKey(edit, EDITOR_IDX_BRAND));
    edit->SetEditorVisible(EDITOR_IDX_CLIENT_ID, cloud, {});
    edit->SetEditorVisible(EDITOR_IDX_CLIENT_SECRET, cloud, {});
}

void CmdDeviceFieldsStandIn::Clear()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_CLIENT_ID, EDITOR_IDX_CLIENT_SECRET})
        SetText(Line(edit, index), QString());
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_AUDIO_FORMAT}) {
        if (auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}))) {
            BorvSignalBlocker blocker(box);
            box->clear();
        }
    }
}
