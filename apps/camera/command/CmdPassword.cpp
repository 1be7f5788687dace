/*
 * Empties, fills and hides the password field of the camera editor. A Select run looks up the line
 * edit, blocks its signals and writes either the model's default or the saved password, with both
 * branches working on members that are set just for that run. The default depends on the text
 * already in the user name field, so that field has to be filled before this Select runs.
 * Visibility is decided separately, from the brand key alone.
 */
#include "apps/camera/command/CmdPassword.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/command/CmdSimpleForm.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdPasswordFile {

// Null when the index holds no line edit, which lets the callers treat a missing and a wrongly
// typed widget alike.
BorvLineEdit *LineAt(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, {}));
}

}  // namespace CmdPasswordFile

using namespace CmdPasswordFile;

CmdPasswordClear::CmdPasswordClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_PASSWORD)
{
}

void CmdPasswordClear::Execute()
{
    BorvLineEdit *line = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_PASSWORD}) ||
        !(line = LineAt(GetCameraEdit(), CAMERA_EDITOR_PASSWORD))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Clear password command abort");
        return;
    }
    BorvSignalBlocker blocker(line);
    line->clear();
}

CmdPasswordSelect::CmdPasswordSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_PASSWORD), m_source(source)
{
}

void CmdPasswordSelect::Execute()
{
    // The line is looked up here just to test it; the members are set only after every check has
    // passed.
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_PASSWORD}) ||
        !LineAt(GetCameraEdit(), CAMERA_EDITOR_PASSWORD)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select password command abort");
        return;
    }
    m_edit = GetCameraEdit();
    m_line = LineAt(m_edit, CAMERA_EDITOR_PASSWORD);
    {
        // The inner scope ends the signal blocking before the members are reset below.
        BorvSignalBlocker blocker(m_line);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    // The two pointers are valid only during a run. Clearing them keeps the command from holding
    // on to widgets between runs.
    m_edit = nullptr;
    m_line = nullptr;
}

// Leaves the field's present text alone when the model data or the user field is missing, and also
// when the user name is empty; it never clears the field itself.
void CmdPasswordSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select password from cap info abort");
        return;
    }
    BorvLineEdit *user = LineAt(m_edit, CAMERA_EDITOR_USER);
    if (!user) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "User lineedit is null");
        return;
    }
    // The default password belongs to the default user: without a user name it is not offered.
    if (!user->text().isEmpty())
        CmdSetText(m_line, m_edit->GetCapInfo()->GetCamDeviceCap()->defPass);
}

void CmdPasswordSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select password from cam info abort");
        return;
    }
    const QString password = m_edit->GetCamInfo()->GetCamDeviceInfo().password;
    // An empty saved value does not overwrite the field. The journal line tells only that it was
    // empty.
    if (password.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Password is empty");
        return;
    }
    CmdSetText(m_line, password);
}

CmdPasswordShow::CmdPasswordShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_PASSWORD)
{
}

void CmdPasswordShow::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_PASSWORD})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Show password command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    // Works in both directions: changing the brand away from a user-defined one and running this
    // again brings the field back. The text is not changed by hiding.
    edit->SetEditorVisible(CAMERA_EDITOR_PASSWORD,
                           !IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)), {});
}
