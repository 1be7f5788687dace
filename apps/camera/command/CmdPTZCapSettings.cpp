/*
 * Drives one check box that is either shown or hidden depending on whether the current combination
 * of editor choices supports PTZ. Clear and Select only change the check state, while Show only
 * changes the visibility, so a hidden box still keeps its state. Show reads the texts of the other
 * boxes at the moment it runs, which means those must be filled and selected beforehand for the
 * answer to be right. Capability data decides the visibility, and the saved camera record supplies
 * the check state when Select is asked for it.
 */
#include "apps/camera/command/CmdPTZCapSettings.h"

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/PtzStreamCap.h"
#include "player/camera/CamCapUtils.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"

namespace CmdPTZCapSettingsFile {

// Null when the editor holds no widget at this index or one of another type. The commands test for
// this in their opening condition.
BorvCheckBox *PtzBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_PTZ_CAP, {}));
}

// A missing box reads as an empty text, the same as a box with nothing selected, so callers need
// no null check.
QString PtzCurrentText(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
    return box ? box->currentText() : QString();
}

// Used for the journal lines only. The numbers 1 and 3 become "1,3", and an empty list becomes an
// empty text.
QString PtzJoinNumbers(const QList<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(QStringLiteral(","));
}

}  // namespace CmdPTZCapSettingsFile

using namespace CmdPTZCapSettingsFile;

CmdPTZCapSettingsClear::CmdPTZCapSettingsClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_PTZ_CAP_SETTINGS)
{
}

void CmdPTZCapSettingsClear::Execute()
{
    BorvCheckBox *box = nullptr;
    // The box is assigned inside the condition on purpose: || stops at the first failure, so
    // PtzBox is reached only after the editor and its field have passed their checks.
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_PTZ_CAP}) || !(box = PtzBox(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear ptz cap command abort");
        return;
    }
    // Signals are held back so that slots connected to the box do not take this reset for a user's
    // click.
    box->blockSignals(true);
    box->setChecked(false);
    box->blockSignals(false);
}

CmdPTZCapSettingsLoad::CmdPTZCapSettingsLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_PTZ_CAP_SETTINGS)
{
}

void CmdPTZCapSettingsLoad::Execute()
{
    // The option has no items to load.
}

CmdPTZCapSettingsSelect::CmdPTZCapSettingsSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_PTZ_CAP_SETTINGS), m_source(source)
{
}

void CmdPTZCapSettingsSelect::Execute()
{
    BorvCheckBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_PTZ_CAP}) || !(box = PtzBox(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select ptz cap command abort");
        return;
    }
    // Blocked around all three branches, so the early return inside SelectFromCameraInfo still
    // comes back to the unblocking below.
    box->blockSignals(true);
    if (m_source == CMD_SOURCE_CAP_INFO)
        box->setChecked(true);
    else if (m_source == CMD_SOURCE_CAM_INFO)
        SelectFromCameraInfo();
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Unhandled data source '%d'\n", int(m_source));
    box->blockSignals(false);
}

// Relies on Execute having found the box and blocked its signals. Without camera data it returns
// early and the check state stays as it was.
void CmdPTZCapSettingsSelect::SelectFromCameraInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select ptz cap from cap abort");
        return;
    }
    // The box is looked up again without a null test, because Execute has already proved that the
    // lookup succeeds.
    PtzBox(GetCameraEdit())->setChecked(GetCameraEdit()->GetCamInfo()->GetCamDeviceAdvInfo().enablePtzControl);
}

CmdPTZCapSettingsShow::CmdPTZCapSettingsShow()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_PTZ_CAP_SETTINGS)
{
}

void CmdPTZCapSettingsShow::Execute()
{
    BorvCheckBox *box = nullptr;
    // Everything that is read further down is checked here first, capability and camera data
    // included. When one check fails the visibility is left as it was.
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_CHANNEL, EDITOR_IDX_FOV, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_MOUNT_TYPE,
                       EDITOR_IDX_STREAM_HIGH_QUALITY, EDITOR_IDX_STREAM_BALANCED, EDITOR_IDX_STREAM_LOW_BANDWIDTH,
                       EDITOR_IDX_PTZ_CAP}) ||
        !CheckCapInfo() || !CheckCamInfo() || !(box = PtzBox(GetCameraEdit()))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show ptz cap command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const QString channel = PtzCurrentText(edit, EDITOR_IDX_CHANNEL);
    const QString fov = PtzCurrentText(edit, EDITOR_IDX_FOV);
    const QString videoMode = PtzCurrentText(edit, EDITOR_IDX_VIDEO_MODE);
    // The mount type is compared as a number, unlike the channel, field of view and video mode,
    // which are compared by their displayed texts.
    const int mountType = CamCapUtils::MapMountType(PtzCurrentText(edit, EDITOR_IDX_MOUNT_TYPE));
    QList<int> streams;
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_STREAM_HIGH_QUALITY, EDITOR_IDX_STREAM_BALANCED, EDITOR_IDX_STREAM_LOW_BANDWIDTH}) {
        const QString text = PtzCurrentText(edit, index);
        // The stream number is what follows the last space. For a text such as "Stream 2" the
        // space is at 6, mid(7) gives "2" and 2 is added. A text without a space, an empty one
        // included, adds nothing, and a tail that is no number adds 0 because toInt() fails that
        // way.
        const int space = text.lastIndexOf(QLatin1Char(' '));
        if (space >= 0)
            streams << text.mid(space + 1).toInt();
    }
    box->blockSignals(true);
    const CamDevAdvCap &adv = *edit->GetCapInfo()->GetCamDevAdvCap();
    // Handed to StreamHasPTZ together with the stream numbers, so that each entry can tell whether
    // those numbers count.
    const bool multiStream = edit->GetCapInfo()->GetCamDeviceCap()->streamCnt > 0;
    bool hasPtz = false;
    // Basic support settles the question for the whole model, so the stream entries are not
    // searched at all.
    if (adv.ptzCapMapBasic >= 1) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "This setting has basic ptz cap");
        hasPtz = true;
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2,
                 "Info: Chanel = [%s], FOV = [%s], VideoMode = [%s], MountType = [%d], ActiveStmNo = [%s], "
                 "MultiStmCap = [%d]",
                 qUtf8Printable(channel), qUtf8Printable(fov), qUtf8Printable(videoMode), mountType,
                 qUtf8Printable(PtzJoinNumbers(streams)), multiStream ? 1 : 0);
        // One matching entry is enough, and the search ends there. With an empty list, or with no
        // match, hasPtz stays false and the box gets hidden.
        for (const PtzStreamCap &entry : adv.ptzCapMapStream) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2,
                     "Chanel = [%s], FOV = [%s], VideoMode = [%s], MountType = [%s], StmNo = [%d]",
                     qUtf8Printable(entry.channel), qUtf8Printable(entry.fov), qUtf8Printable(entry.videoMode),
                     qUtf8Printable(PtzJoinNumbers(entry.mountType)), entry.stmNo);
            if (entry.StreamHasPTZ(channel, fov, videoMode, mountType, streams, multiStream)) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "This setting has stream ptz cap");
                hasPtz = true;
                break;
            }
        }
    }
    // Set on every completed run, in both directions, so a box hidden by an earlier choice
    // reappears once the choices support PTZ again.
    edit->SetEditorVisible(EDITOR_IDX_PTZ_CAP, hasPtz, {});
    box->blockSignals(false);
}
