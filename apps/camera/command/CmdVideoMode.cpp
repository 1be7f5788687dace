/*
 * Handles the video mode choice of a camera in four steps: empty the box, list the modes, pick
 * one, and show or hide the row. Load and Show both go by the capability's VideoModeList, so a
 * model without modes gets no items and no visible row. Select works on the items Load has added
 * and does nothing on an empty box, so it has to run after Load.
 */
#include "apps/camera/command/CmdVideoMode.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/command/CmdSimpleForm.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"

namespace CmdVideoModeFile {

// The edit must not be null; callers get it from CmdEditOrAlarm and return early without one. The
// result is null for a missing widget or one of another type.
BorvComboBox *ModeBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_VIDEO_MODE, {}));
}

}  // namespace CmdVideoModeFile

using namespace CmdVideoModeFile;

CmdVideoModeClear::CmdVideoModeClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_VIDEO_MODE)
{
}

void CmdVideoModeClear::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = CmdEditOrAlarm(this);
    if (!edit)
        return;
    BorvComboBox *box = ModeBox(edit);
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Video mode combobox is null");
        return;
    }
    box->blockSignals(true);
    box->clear();
    box->blockSignals(false);
}

CmdVideoModeLoad::CmdVideoModeLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_MODE)
{
}

void CmdVideoModeLoad::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = CmdEditOrAlarm(this);
    if (!edit)
        return;
    BorvComboBox *box = ModeBox(edit);
    if (!box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Video mode combobox is null");
        return;
    }
    CamDeviceCap *cap = CmdDeviceCapOrAlarm(edit);
    if (!cap)
        return;
    // A model without modes is an ordinary case, hence the low log level; Show hides the row for
    // it.
    if (cap->VideoModeList.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "no video mode retrieved from camera cap info");
        return;
    }
    box->blockSignals(true);
    // qAsConst keeps the loop from detaching, and so copying, the capability's shared list.
    for (const QString &mode : qAsConst(cap->VideoModeList))
        box->addItem(mode, mode);
    box->blockSignals(false);
}

CmdVideoModeSelect::CmdVideoModeSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_VIDEO_MODE, CMD_WRITE_VIDEO_MODE)
{
}

void CmdVideoModeSelect::Execute(const CamEditCmdParams &params)
{
    m_edit = CmdEditOrAlarm(this);
    if (!m_edit)
        return;
    m_box = ModeBox(m_edit);
    if (!m_box) {
        // The branches do not return, so that the resets at the end run on every path once m_edit
        // is set.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Video mode combobox is null");
    } else if (m_box->count() == 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "no item to select in video mode combobox");
    } else {
        m_box->blockSignals(true);
        SwitchDataSource(
            params.capSource, [&] { SelectFromCapInfo(params); }, [this] { SelectFromCamInfo(); },
            "unhandled data source '%d'");
        m_box->blockSignals(false);
    }
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdVideoModeSelect::SelectFromCapInfo(const CamEditCmdParams &params)
{
    CamDeviceCap *cap = CmdDeviceCapOrAlarm(m_edit);
    if (!cap)
        return;
    // The batch-add editor takes its mode from the parameters, the others from the model's
    // default. The capability is fetched first in both cases, so without one the batch value is
    // not applied either.
    m_box->SelectByText(params.editorType == CAM_EDITOR_BATCH_ADD ? params.videoMode : cap->defVideoMode, -1);
}

void CmdVideoModeSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "select video mode from cam info abort");
        return;
    }
    const QString mode = m_edit->GetCamInfo()->GetCamDeviceInfo().videoMode;
    // An empty saved mode is skipped without a log line. One the box does not offer is logged and,
    // unlike a saved video format, not added to the list.
    if (!mode.isEmpty() && m_box->SelectByText(mode, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "selecting video mode '%s' from cam info failed",
                 qUtf8Printable(mode));
}

CmdVideoModeShow::CmdVideoModeShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_MODE)
{
}

void CmdVideoModeShow::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = CmdEditOrAlarm(this);
    // A null edit gives a null cap, so the one test below covers both and edit can be used after
    // it.
    CamDeviceCap *cap = edit ? CmdDeviceCapOrAlarm(edit) : nullptr;
    if (!cap)
        return;
    edit->SetEditorVisible(CAMERA_EDITOR_VIDEO_MODE, !cap->VideoModeList.isEmpty(), {});
}
