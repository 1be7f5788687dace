/*
 * Clears the camera name field, fills it from the saved record, or proposes a name from the vendor
 * and model fields. The commands share the text field and its user-edited flag. Complete reads
 * that flag to spare typed names and resets it after writing, which lets a later run replace its
 * own proposal.
 */
#include "apps/camera/command/CmdName.h"

#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

BorvLineEdit *NameEdit(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(CAMERA_EDITOR_NAME, {}));
}

}  // namespace

CmdNameClear::CmdNameClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_NAME)
{
}

void CmdNameClear::Execute()
{
    BorvLineEdit *name = nullptr;
    // The assignment comes last in the condition, so the lookup happens only once the editor and
    // field checks have passed, and name is not null below.
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_NAME}) || !(name = NameEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "name clear command abort");
        return;
    }
    BorvSignalBlocker blocker(name);
    name->clear();
}

CmdNameSelect::CmdNameSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_NAME)
{
}

void CmdNameSelect::Execute()
{
    BorvLineEdit *name = nullptr;
    if (!CheckCameraEdit() || !CheckCamInfo() || !CheckEditors({CAMERA_EDITOR_NAME}) ||
        !(name = NameEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "name select command abort");
        return;
    }
    const QString saved = GetCameraEdit()->GetCamInfo()->GetCamDeviceInfo().name;
    // An empty saved name leaves the field's current text in place.
    if (saved.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "name gotten from cam info is empty");
        return;
    }
    BorvSignalBlocker blocker(name);
    name->setText(saved);
    // Shows the start of a long name, since setText() leaves the cursor at the end.
    name->setCursorPosition(0);
}

CmdNameComplete::CmdNameComplete() : AbstractCamEditCmd(CMD_TYPE_COMPLETE, CMD_READ_MODEL, CMD_WRITE_NAME)
{
}

void CmdNameComplete::Execute()
{
    BorvLineEdit *name = nullptr;
    if (!CheckCameraEdit() ||
        !CheckEditors({CAMERA_EDITOR_NAME, CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_MODEL}) ||
        !(name = NameEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Name complete command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Name complete command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    // Built from the fields' keys as they are now, so vendor and model must be set before this
    // command runs.
    const QString complete = CamCapUtils::GetNameComplete(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR),
                                                          CmdFieldKey(edit, CAMERA_EDITOR_MODEL));
    BorvSignalBlocker blocker(name);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Complete name = '%s', current name = '%s'",
             qUtf8Printable(complete), qUtf8Printable(name->text()));
    // A name the user typed is never overwritten.
    if (name->text().isEmpty() || !name->IsUserEdited()) {
        // An empty field takes the proposal even if the user emptied it by hand.
        name->setText(complete);
        // Has to follow setText(): the proposal then counts as not typed, and the next model
        // change may replace it.
        name->SetUserEdited(false);
        // Runs after the new text is in, so that the check applies to the proposal and not to the
        // old name.
        name->Validate();
    }
}
