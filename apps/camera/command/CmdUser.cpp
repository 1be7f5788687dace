/*
 * Clears, fills and shows the user name field of a camera editor. Clear and Select write to the
 * line edit with its signals blocked, while Show leaves the text alone and decides from the brand
 * chosen in the vendor editor, so it must run after that brand is set.
 */
#include "apps/camera/command/CmdUser.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/command/CmdSimpleForm.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdUserFile {

// Null stands for a missing editor and for one that is not a BorvLineEdit; both make the caller
// abort.
BorvLineEdit *UserEdit(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(CAMERA_EDITOR_USER, {}));
}

}  // namespace CmdUserFile

using namespace CmdUserFile;

CmdUserClear::CmdUserClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_USER)
{
}

void CmdUserClear::Execute()
{
    BorvLineEdit *line = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_USER}) || !(line = UserEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Clear user command abort");
        return;
    }
    BorvSignalBlocker blocker(line);
    line->clear();
}

CmdUserSelect::CmdUserSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_USER), m_source(source)
{
}

// Keeps the editor and the line edit in members only while a helper runs. If the helper finds its
// data missing, it returns here, so the members are still reset and the field keeps its text.
void CmdUserSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_USER}) || !UserEdit(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select user command abort");
        return;
    }
    m_edit = GetCameraEdit();
    m_line = UserEdit(m_edit);
    {
        BorvSignalBlocker blocker(m_line);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
    m_line = nullptr;
}

void CmdUserSelect::SelectFromCapInfo()
{
    // Tested here and not in Execute, so that selecting the saved name does not depend on
    // capability data.
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select user from cap info abort");
        return;
    }
    const QString user = m_edit->GetCapInfo()->GetCamDeviceCap()->defUser;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Default user = '%s'", qUtf8Printable(user));
    CmdSetText(m_line, user);
}

void CmdUserSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select user from cam info abort");
        return;
    }
    CmdSetText(m_line, m_edit->GetCamInfo()->GetCamDeviceInfo().userName);
}

CmdUserShow::CmdUserShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_USER)
{
}

void CmdUserShow::Execute()
{
    // The vendor editor is required as well, because its key decides the result; without it the
    // visibility stays as it was.
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_USER})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Show user command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    // With the key "ONVIF" the field is shown, and with "User" it is hidden. Hiding does not empty
    // it, so a name entered earlier is still in the field.
    edit->SetEditorVisible(CAMERA_EDITOR_USER, !IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)),
                           {});
}
