/*
 * Handles the client id and client secret fields through three helpers, which the six command
 * classes call with their field, their part of the saved host text and their abort line. Select
 * and Show read the current brand, so the brand field must be selected before they run and they
 * must run again when it changes. The helpers keep no state between runs, and the only text they
 * log is the fixed abort line.
 */
#include "apps/camera/command/CmdClientId.h"

#include <QStringList>

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdClientIdFile {

// Reads the item data of the brand box and not its displayed text. A missing box gives an empty
// string.
QString Vendor(AbstractCameraEdit *edit)
{
    auto *brand = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_BRAND, {}));
    return brand ? brand->GetCurrentData(QString()).toString() : QString();
}

// Null for a missing editor or another widget type, so callers that use the line test it first.
BorvLineEdit *Line(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, {}));
}

// Works without the brand field, so a field can be emptied whatever brand is chosen.
void Clear(AbstractCamEditCmd *cmd, CAMERA_EDITOR_IDX index, const char *abortLine)
{
    BorvLineEdit *line = nullptr;
    // The assignment stands last so that the line is looked up only once the editor and the field
    // are known to exist.
    if (!cmd->CheckCameraEdit() || !cmd->CheckEditors({index}) || !(line = Line(cmd->GetCameraEdit(), index))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "%s", abortLine);
        return;
    }
    BorvSignalBlocker blocker(line);
    line->clear();
}

// part 0 the client id, 1 the client secret of the saved host "id,secret".
void Select(AbstractCamEditCmd *cmd, CAMERA_EDITOR_IDX index, int part, const char *abortLine)
{
    if (!cmd->CheckCameraEdit() || !cmd->CheckEditors({EDITOR_IDX_BRAND, index}) ||
        !Line(cmd->GetCameraEdit(), index) || !cmd->CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "%s", abortLine);
        return;
    }
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    BorvLineEdit *line = Line(edit, index);
    BorvSignalBlocker blocker(line);
    // The field is emptied for another brand because its host is not a pair of id and secret and
    // must not be split.
    if (!IsNetatmoCamera(Vendor(edit))) {
        line->setText(QString());
        return;
    }
    // "abc,xyz" gives "abc" for part 0 and "xyz" for part 1. "abc" gives one part and "a,b,c"
    // three, and both leave the field as it was.
    const QStringList parts = edit->GetCamInfo()->GetCamDeviceInfo().host.split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    line->setText(parts.at(part));
    // setText leaves the cursor at the end, which would scroll a long value out of view at its
    // start.
    line->setCursorPosition(0);
}

// Changes visibility only; the text of a hidden field stays until Clear or Select changes it.
void Show(AbstractCamEditCmd *cmd, CAMERA_EDITOR_IDX index, const char *abortLine)
{
    if (!cmd->CheckCameraEdit() || !cmd->CheckEditors({EDITOR_IDX_BRAND, index})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "%s", abortLine);
        return;
    }
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    edit->SetEditorVisible(index, IsNetatmoCamera(Vendor(edit)), {});
}

}  // namespace CmdClientIdFile

CmdClientIdClear::CmdClientIdClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_CLIENT_ID)
{
}

void CmdClientIdClear::Execute()
{
    CmdClientIdFile::Clear(this, EDITOR_IDX_CLIENT_ID, "Clear client id command abort");
}

CmdClientIdSelect::CmdClientIdSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_NONE, CMD_WRITE_CLIENT_ID)
{
}

void CmdClientIdSelect::Execute()
{
    CmdClientIdFile::Select(this, EDITOR_IDX_CLIENT_ID, 0, "Select client id command abort");
}

CmdClientIdShow::CmdClientIdShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_CLIENT_ID)
{
}

void CmdClientIdShow::Execute()
{
    CmdClientIdFile::Show(this, EDITOR_IDX_CLIENT_ID, "Show client id command abort");
}

CmdClientSecretClear::CmdClientSecretClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_CLIENT_SECRET)
{
}

void CmdClientSecretClear::Execute()
{
    CmdClientIdFile::Clear(this, EDITOR_IDX_CLIENT_SECRET, "Clear client secret command abort");
}

CmdClientSecretSelect::CmdClientSecretSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_NONE, CMD_WRITE_CLIENT_SECRET)
{
}

void CmdClientSecretSelect::Execute()
{
    // Part 1 is the text after the comma; the id command passes 0 for the same host text.
    CmdClientIdFile::Select(this, EDITOR_IDX_CLIENT_SECRET, 1, "Select client secret command abort");
}

CmdClientSecretShow::CmdClientSecretShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_NONE, CMD_WRITE_CLIENT_SECRET)
{
}

void CmdClientSecretShow::Execute()
{
    CmdClientIdFile::Show(this, EDITOR_IDX_CLIENT_SECRET, "Show client secret command abort");
}
