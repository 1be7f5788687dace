/*
 * Fills, empties and shows the line edit that holds a user-defined camera's stream address without
 * its protocol. Selecting branches on the data source given at construction: a new camera gets an
 * empty text, a saved one the address put together by StreamPathText. Showing works from the
 * editor's current brand and source type fields instead. The field's row and the file row exclude
 * each other through source type 3.
 */
#include "apps/camera/command/CmdSourcePathStm.h"

#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdSourcePathStmFile {

// The same number as the file entry's item data in CmdSourceTypeLoad; the path is neither built
// nor shown for it.
const int kStmPathFileType = 3;

BorvLineEdit *PathEdit(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvLineEdit *>(edit->GetEditor(CAMERA_EDITOR_STREAM_PATH, {}));
}

}  // namespace CmdSourcePathStmFile

using namespace CmdSourcePathStmFile;

CmdSourcePathStmClear::CmdSourcePathStmClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_SOURCE_PATH_STREAM)
{
}

void CmdSourcePathStmClear::Execute()
{
    BorvLineEdit *line = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_STREAM_PATH}) ||
        !(line = PathEdit(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear source path stream command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear source path stream command start");
    // Keeps the clearing from reaching the handlers of the line's signals as if the user had
    // typed.
    BorvSignalBlocker blocker(line);
    line->clear();
}

CmdSourcePathStmSelect::CmdSourcePathStmSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_SOURCE_PATH_STREAM), m_source(source)
{
}

// One arg call with five strings replaces the markers in a single pass, so a password that itself
// contains "%3" stays intact, which chained calls would not ensure. User "ann", password "p%3",
// host "cam", port "554" and path "/live" give "ann:p%3@cam:554/live".
QString CmdSourcePathStmSelect::StreamPathText(const CamDeviceInfo &device)
{
    return QStringLiteral("%1:%2@%3:%4%5")
        .arg(device.userName, device.password, device.host, device.port, device.sourcePath);
}

void CmdSourcePathStmSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_STREAM_PATH}) || !PathEdit(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path stream command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path stream command start");
    // Both pointers are valid only during this run: the two Select helpers rely on them and must
    // not be called from elsewhere.
    m_edit = GetCameraEdit();
    m_line = PathEdit(m_edit);
    {
        // The inner scope lifts the block before the pointers are reset below.
        BorvSignalBlocker blocker(m_line);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
    m_line = nullptr;
}

void CmdSourcePathStmSelect::SelectFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path stream from cap info start");
    // A new camera has no saved account or address to build from.
    m_line->setText(QString());
}

void CmdSourcePathStmSelect::SelectFromCamInfo()
{
    // Tested here and not in Execute, because a new camera is filled without any saved record.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path stream from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source path stream from cam info start");
    // Only a user-defined stream has a stream path: for any other camera the text would copy its
    // account into a hidden field that requests carry.
    const CamDeviceInfo &device = m_edit->GetCamInfo()->GetCamDeviceInfo();
    // The brand comes from the editor's field, the source type from the saved record, so a changed
    // brand counts here before it is saved.
    const bool stream = IsUserDefinedCamera(CmdFieldKey(m_edit, CAMERA_EDITOR_VENDOR)) &&
                        device.sourceType != kStmPathFileType;
    m_line->setText(stream ? StreamPathText(device) : QString());
}

CmdSourcePathStmShow::CmdSourcePathStmShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_VENDOR, CMD_WRITE_SOURCE_PATH_STREAM)
{
}

void CmdSourcePathStmShow::Execute()
{
    if (!CheckCameraEdit() ||
        !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_SOURCE_TYPE, CAMERA_EDITOR_STREAM_PATH})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show source path stream command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show source path stream command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR))) {
        edit->HideEditor(CAMERA_EDITOR_STREAM_PATH);
        return;
    }
    auto *type = qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_SOURCE_TYPE, {}));
    // A camera without a type converts to 0: its row is the stream path, not the file.
    if (type && type->GetCurrentData(QVariant()).toInt() == kStmPathFileType) {
        edit->HideEditor(CAMERA_EDITOR_STREAM_PATH);
        return;
    }
    // Reached for the user-defined brand with any type but the file, also when the type box is
    // missing.
    edit->ShowEditor(CAMERA_EDITOR_STREAM_PATH);
    if (BorvLineEdit *line = PathEdit(edit))
        line->setCursorPosition(0);
}
