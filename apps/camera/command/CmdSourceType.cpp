/*
 * Keeps the box from which a user-defined camera's source type is chosen; the stream path, file
 * path and protocol commands read its item data. Loading appends the entries, so clearing has to
 * come before it and selecting after it. These steps change the box with its signals blocked, and
 * selecting then posts one change signal by hand for the page. Showing depends on the brand field
 * alone.
 */
#include "apps/camera/command/CmdSourceType.h"

#include <QMetaObject>

#include "apps/camera/command/CmdFieldKey.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdSourceTypeFile {

// Null when the widget is missing or no BorvComboBox; the callers that use the box test for this
// first.
BorvComboBox *TypeBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_SOURCE_TYPE, {}));
}

}  // namespace CmdSourceTypeFile

using namespace CmdSourceTypeFile;

CmdSourceTypeClear::CmdSourceTypeClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_SOURCE_TYPE)
{
}

void CmdSourceTypeClear::Execute()
{
    BorvComboBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_SOURCE_TYPE}) ||
        !(box = TypeBox(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear source type command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear source type command start");
    // Emptying the box changes its current index, which the page would otherwise take for a choice
    // of the user.
    BorvSignalBlocker blocker(box);
    box->clear();
}

CmdSourceTypeLoad::CmdSourceTypeLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_SOURCE_TYPE)
{
}

// Implements the overload with the run's parameters, yet uses none of them: the three entries are
// the same for every model.
void CmdSourceTypeLoad::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return;
    }
    BorvComboBox *box = TypeBox(edit);
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "source type combobox is null");
        return;
    }
    // The capability is merely tested for presence; nothing is read from it, but without one the
    // box stays empty.
    if (!edit->GetCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "cap info is null");
        return;
    }
    const QString streaming = StrTable::LoadStr(StrTable::camera_streaming);
    // The first item added to an empty box becomes current at once, and that change must not be
    // announced before the real selection.
    box->blockSignals(true);
    // Entries are appended without a look at what is there: a second load without clearing would
    // list them twice. The data numbers are compared as plain values in the path and protocol
    // commands and must change together with them.
    box->addItem(QStringLiteral("%1 - %2").arg(streaming, QStringLiteral("RTSP")), 1);
    box->addItem(QStringLiteral("%1 - %2").arg(streaming, QStringLiteral("HTTP")), 2);
    box->addItem(StrTable::LoadStr(StrTable::camera_user_define_file), 3);
    box->blockSignals(false);
}

CmdSourceTypeSelect::CmdSourceTypeSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_SOURCE_TYPE), m_source(source)
{
}

void CmdSourceTypeSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_SOURCE_TYPE}) || !TypeBox(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source type command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source type command start");
    // Kept for the two Select helpers during this run and reset at its end.
    m_edit = GetCameraEdit();
    m_box = TypeBox(m_edit);
    {
        // Covers the selection but not the posted signal, which carries the index as it stands
        // right after the switch. It is posted even if the saved camera could not be read, so the
        // page still reacts to the index that remained.
        BorvSignalBlocker blocker(m_box);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
        // Delivered after the run, when the box speaks again: the page reacts once to the type.
        QMetaObject::invokeMethod(m_box, "currentIndexChanged", Qt::QueuedConnection,
                                  Q_ARG(int, m_box->currentIndex()));
    }
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdSourceTypeSelect::SelectFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source type from cap info start");
    // Data 1 is the RTSP entry, the default of a new camera.
    m_box->SelectByData(1, -1);
}

void CmdSourceTypeSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source type from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select source type from cam info start");
    // The saved number is matched against the item data, so the entries must have been loaded;
    // saved type 2 makes the HTTP entry current.
    m_box->SelectByData(m_edit->GetCamInfo()->GetCamDeviceInfo().sourceType, -1);
}

CmdSourceTypeShow::CmdSourceTypeShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_VENDOR, CMD_WRITE_SOURCE_TYPE)
{
}

void CmdSourceTypeShow::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_SOURCE_TYPE})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show source type command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show source type command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    // The row is set both ways, so changing the brand away from the user-defined one hides it
    // again.
    edit->SetEditorVisible(CAMERA_EDITOR_SOURCE_TYPE,
                           IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)), {});
}
