/*
 * Holds what the pre- and post-recording time fields have in common, with their differences kept
 * as data: editor index, write priority, narrow limit, log texts and pointers to the members with
 * the default and saved times. The allowed range is either wide or narrow, decided from the
 * camera's server and video format. Load and Reload share that decision and differ in which format
 * they ask about. The object itself never changes after construction; the command passed in gives
 * access to the editor and the camera.
 */
#include "apps/camera/command/RecordTimeField.h"

#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

// One shared instance, created on the first call and kept until the program ends, so commands may
// hold a reference to it. Its narrow range ends at 30, that of the post-recording field at 120.
const RecordTimeField &RecordTimeField::Prerecord()
{
    static const RecordTimeField field(EDITOR_IDX_PRERECORD_TIME, CMD_WRITE_PRERECORD_TIME, 30, "prerecord",
                                       &CamRecCap::defPrerecordTime, &CamRecInfo::preRecTime,
                                       "loading from cam info with cam info null");
    return field;
}

const RecordTimeField &RecordTimeField::Postrecord()
{
    static const RecordTimeField field(EDITOR_IDX_POSTRECORD_TIME, CMD_WRITE_POSTRECORD_TIME, 120,
                                       "postrecord", &CamRecCap::defPostrecordTime, &CamRecInfo::postRecTime,
                                       "selec from cam info with cam info null");
    return field;
}

RecordTimeField::RecordTimeField(CAMERA_EDITOR_IDX index, CAMERA_EDIT_COMMAND_WRITE_PRIORITY write,
                                 int narrowMax, const char *name, QString CamRecCap::*defaultTime,
                                 QString CamRecInfo::*savedTime, const char *noCameraLine)
    : m_index(index),
      m_write(write),
      m_narrowMax(narrowMax),
      m_name(name),
      m_defaultTime(defaultTime),
      m_savedTime(savedTime),
      m_noCameraLine(noCameraLine)
{
}

// Does not test the edit, so it is called only after Ready or the check in Fetch has passed.
BorvLineEdit *RecordTimeField::Field(AbstractCamEditCmd *cmd) const
{
    return qobject_cast<BorvLineEdit *>(cmd->GetCameraEdit()->GetEditor(m_index, {}));
}

BorvLineEdit *RecordTimeField::Fetch(AbstractCamEditCmd *cmd) const
{
    if (!cmd->GetCameraEdit()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "camera edit is null");
        return nullptr;
    }
    BorvLineEdit *field = Field(cmd);
    if (!field)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s time combobox is null", m_name);
    return field;
}

void RecordTimeField::Clear(AbstractCamEditCmd *cmd) const
{
    BorvLineEdit *field = Fetch(cmd);
    if (!field)
        return;
    field->blockSignals(true);
    field->clear();
    field->blockSignals(false);
}

// Common entry check of Load and Reload. The video format box is required along with the time
// field because the range depends on it; Field comes last since it needs the edit that
// CheckCameraEdit has tested.
bool RecordTimeField::Ready(AbstractCamEditCmd *cmd, const char *step) const
{
    if (!cmd->CheckCameraEdit() || !cmd->CheckEditors({m_index, EDITOR_IDX_VIDEO_FORMAT}) || !Field(cmd)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "%s %s command abort: check CameraEdit or Editor fail.", step,
                 m_name);
        return false;
    }
    return true;
}

// Whether the range is the wide one: the server and video format of the camera being added (the
// current format) or of the saved camera (its saved format, or the current one when reloading).
// False with *ok false when a saved camera is needed and not there.
bool RecordTimeField::WideRange(AbstractCamEditCmd *cmd, bool currentFormat, bool *ok)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    // Another kind of editor gives null here and is treated as editing a saved camera.
    auto *full = dynamic_cast<FullCameraEdit *>(edit);
    const bool adding = full && (full->GetMode() == FullCameraEdit::MODE_ADD ||
                                 full->GetMode() == FullCameraEdit::MODE_BATCH_ADD);
    auto *format = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    const QString current = format ? format->currentText() : QString();
    *ok = true;
    // A camera being added has no saved format, so the box decides for Load too and currentFormat
    // has no effect. The format should therefore be selected before Load runs.
    if (adding)
        return IsSupportWideRecord(edit->GetCrvId(), current);
    if (!cmd->CheckCamInfo()) {
        *ok = false;
        return false;
    }
    CamInfo *camera = edit->GetCamInfo();
    // With "H.264" saved and "H.265" now in the box, Load asks about "H.264" and Reload about
    // "H.265".
    return IsSupportWideRecord(camera->GetOwnerCrvId(),
                               currentFormat ? current : camera->GetCamVideoInfo().videoType);
}

void RecordTimeField::Load(AbstractCamEditCmd *cmd) const
{
    if (!Ready(cmd, "Load"))
        return;
    bool ok = false;
    const bool wide = WideRange(cmd, false, &ok);
    // The flag has to be tested before the result is used, because false from WideRange also
    // stands for a valid narrow range.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load %s command abort: check CamInfo fail.", m_name);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load %s command start", m_name);
    Field(cmd)->SetIntRange(kMin, wide ? kWideMax : m_narrowMax, false);
}

void RecordTimeField::Reload(AbstractCamEditCmd *cmd) const
{
    if (!Ready(cmd, "Reload"))
        return;
    bool ok = false;
    const bool wide = WideRange(cmd, true, &ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload %s command abort: check CamInfo fail.", m_name);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Reload %s command start", m_name);
    BorvLineEdit *field = Field(cmd);
    field->SetIntRange(kMin, wide ? kWideMax : m_narrowMax, false);
    // Within the wide range the entered time is neither checked nor replaced.
    if (wide)
        return;
    // The text was entered under the earlier range, so it is checked again against the new one. A
    // pre-recording time of 60 exceeds 30 and becomes 30, while 60 in the post-recording field is
    // within 120 and stays. Any illegal text ends up at the upper limit, not just one that is too
    // large.
    field->Validate();
    if (!field->IsLegal()) {
        field->setText(QString::number(m_narrowMax));
        // Takes back the illegal mark, now that the text is the limit itself.
        field->SetLegal(true);
    }
}

// Points into the capability data and is not a copy, so it should be used at once, as Select does;
// null means there is no capability.
const QString *RecordTimeField::DefaultTime(AbstractCameraEdit *edit) const
{
    CameraCapInfo *cap = edit->GetCapInfo();
    if (!cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "cap info is null");
        return nullptr;
    }
    return &(cap->GetCamRecCap()->*m_defaultTime);
}

const QString *RecordTimeField::SavedTime(AbstractCameraEdit *edit) const
{
    CamInfo *camera = edit->GetCamInfo();
    // Data that is not ready counts as no camera, so a half-loaded record is not shown as the
    // saved time.
    if (!camera || !camera->IsDataReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", m_noCameraLine);
        return nullptr;
    }
    return &(camera->GetCamRecInfo().*m_savedTime);
}
