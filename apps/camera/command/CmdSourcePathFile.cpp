/*
 * Drives a user-defined camera's file path label with three independent commands, which look their
 * widgets up again at each run. Clearing and selecting write the label's text, while showing reads
 * the brand and source type fields and decides whether the row is visible. A run whose checks fail
 * logs an abort and leaves the label as it was.
 */
#include "apps/camera/command/CmdSourcePathFile.h"

#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdSourcePathFileFile {

// Must equal the item data that CmdSourceTypeLoad gives the file entry, or the row would not
// appear for a file.
const int kFilePathFileType = 3;

// Null when the widget is missing or of another class, so callers test the result.
BorvElideLabel *FileLabel(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvElideLabel *>(edit->GetEditor(CAMERA_EDITOR_FILE_PATH, {}));
}

}  // namespace CmdSourcePathFileFile

using namespace CmdSourcePathFileFile;

CmdSourcePathFileClear::CmdSourcePathFileClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_SOURCE_PATH_FILE)
{
}

void CmdSourcePathFileClear::Execute()
{
    BorvElideLabel *label = nullptr;
    // The label is fetched last, since the editor may be used only after the checks before it have
    // passed.
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_FILE_PATH}) ||
        !(label = FileLabel(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear source path command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear source path command start");
    BorvSignalBlocker blocker(label);
    label->clear();
    label->setText(StrTable::LoadStr(StrTable::vtry_common_common_none));
}

CmdSourcePathFileSelect::CmdSourcePathFileSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_SOURCE_PATH_FILE)
{
}

void CmdSourcePathFileSelect::Execute()
{
    BorvElideLabel *label = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_FILE_PATH}) || !CheckCamInfo() ||
        !(label = FileLabel(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path command start");
    const QString path = GetCameraEdit()->GetCamInfo()->GetCamDeviceInfo().sourcePath;
    label->SetEmptyText(path);
    // Shows the part after the last slash: "/media/clips/gate.mp4" gives "gate.mp4", and a path
    // without a slash is shown whole.
    label->setText(path.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_common_none)
                                  : path.split(QLatin1Char('/')).last());
}

CmdSourcePathFileShow::CmdSourcePathFileShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_VENDOR, CMD_WRITE_SOURCE_PATH_FILE)
{
}

void CmdSourcePathFileShow::Execute()
{
    if (!CheckCameraEdit() ||
        !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_SOURCE_TYPE, CAMERA_EDITOR_FILE_PATH})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show source path command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show source path command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *type = qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_SOURCE_TYPE, {}));
    // A missing type box counts as no file, so the row is hidden rather than left as it was.
    const bool file = IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)) && type &&
                      type->GetCurrentData(QVariant()).toInt() == kFilePathFileType;
    edit->SetEditorVisible(CAMERA_EDITOR_FILE_PATH, file, {});
}
