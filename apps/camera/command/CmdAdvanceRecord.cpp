/*
 * Prepares the advanced recording fields of the camera editor in three steps: Load decides which
 * events the menu offers, Select sets the radio buttons, events, profile and duration, and Enable
 * makes the dependent fields follow the enable button. The commands pass nothing to each other
 * directly; the widgets carry the state between them. Their types sort as 2, 3 and 5, so in one
 * batch Enable reads the radio button after Select has set it. Each command checks and casts its
 * widgets before changing one, so a failed check leaves the fields as they were.
 */
#include "apps/camera/command/CmdAdvanceRecord.h"

#include <QAbstractButton>

#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdAdvanceRecordFile {

// The events a new camera switches on: motion, audio, tampering and digital input.
const QString kDefaultEvents = QStringLiteral("1111001");
constexpr int kDefaultProfile = 1;  // "Balanced"
constexpr int kDefaultDuration = 10;
// The position of the switched-to profile in the saved profile list.
constexpr int kAdvanceProfilePosition = 10;

// Gives null both when the editor has no widget for the index and when the widget is of another
// class. That is why the commands test these results again after CheckEditors, which only rules
// out the first case.
template <typename T>
T *RecordField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

}  // namespace CmdAdvanceRecordFile

using namespace CmdAdvanceRecordFile;

// ---- Load ------------------------------------------------------------------------------------

CmdAdvanceRecordLoad::CmdAdvanceRecordLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_ADVANCE_RECORD)
{
}

// Works out which events the camera can raise before it changes the menu. Most answers come from
// the capability information, which must be present; PIR and applications come from the saved
// camera, which may be absent and then merely hides those two.
void CmdAdvanceRecordLoad::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_EXT_DI_ENABLE, EDITOR_IDX_ADVANCE_RECORD_EVENT})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load advance record command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *extDi = RecordField<QAbstractButton>(edit, EDITOR_IDX_EXT_DI_ENABLE);
    auto *menu = RecordField<LiveviewEventMenu>(edit, EDITOR_IDX_ADVANCE_RECORD_EVENT);
    if (!extDi || !menu) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load advance record command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load advance record command start");
    CameraCapInfo *cap = edit->GetCapInfo();
    const bool tamper = cap->GetTamperDetectionCap();
    const bool audio = cap->GetAudioDetectionCap();
    const CamDigitalIOCap *io = cap->GetCamDigitalIOCap();
    // A camera without a digital I/O capability counts as having no inputs; testing the pointer
    // first keeps DINum from being read through null. The intercom capability below is handled the
    // same way.
    const bool di = io && io->DINum > 0;
    const bool doorbell = cap->GetDoorBellDetectionCap();
    const CamIntercomCap *intercomCap = cap->GetCamIntercomCap();
    const bool intercom = intercomCap && intercomCap->intercomCap;
    const bool doorAccess = intercom;
    // This is the check box as it stands in the editor at this moment, not the saved setting, so
    // the menu reflects a change the user has not saved yet.
    const bool showExtDi = extDi->isChecked();
    // PIR and the applications are the saved camera's; a camera not loaded has neither.
    CamInfo *saved = edit->GetCamInfo();
    // Must stay the first operand in the two conditions below: it is what keeps saved from being
    // dereferenced when it is null or not loaded.
    const bool ready = saved && saved->IsDataReady();
    // A missing PIR capability reads -1, which would cover every format.
    const bool pir = ready && saved->GetPirCap() > 0 &&
                     IsDetAvailable(saved->GetCamVideoInfo().videoType, saved->GetPirCap()) &&
                     saved->GetPirDependCap() == 0;
    const bool apps = ready && !saved->GetAcapAppInfo().isEmpty();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Tamper detection = [%d], audio detection = [%d], di cap = [%d], show external di = [%d], pir "
             "enabled = [%d]",
             tamper ? 1 : 0, audio ? 1 : 0, di ? 1 : 0, showExtDi ? 1 : 0, pir ? 1 : 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Door bell detection = [%d], door access detection = [%d], acap enable = [%d]", doorbell ? 1 : 0,
             doorAccess ? 1 : 0, apps ? 1 : 0);
    QList<QObject *> fields;
    fields << extDi << menu;
    // Stays in force until the function returns, so it covers the visibility changes as well as
    // the final uncheck.
    BorvSignalBlocker blocker(fields);
    menu->SetEventVisible(LIVEVIEW_EVENT_MOTION, true);
    menu->SetEventVisible(LIVEVIEW_EVENT_AUDIO, audio);
    menu->SetEventVisible(LIVEVIEW_EVENT_TAMPERING, tamper);
    menu->SetEventVisible(LIVEVIEW_EVENT_DIGITAL_INPUT, di);
    menu->SetEventVisible(LIVEVIEW_EVENT_EXTERNAL_DI, showExtDi);
    menu->SetEventVisible(LIVEVIEW_EVENT_PIR, pir);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOORBELL, doorbell);
    // Needs both an intercom and a digital input. With an intercom but DINum at 0, the door
    // access, lock and unlock events are shown while this one stays hidden.
    menu->SetEventVisible(LIVEVIEW_EVENT_REX, intercom && di);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOOR_ACCESS, doorAccess);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOOR_LOCK, intercom);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOOR_UNLOCK, intercom);
    menu->SetEventVisible(LIVEVIEW_EVENT_APPLICATION, apps);
    // Without this, an external input ticked earlier could remain part of the selection while the
    // user no longer sees it.
    if (!showExtDi)
        menu->SetEventChecked(LIVEVIEW_EVENT_EXTERNAL_DI, false);
}

// ---- Select ----------------------------------------------------------------------------------

CmdAdvanceRecordSelect::CmdAdvanceRecordSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_ADVANCE_RECORD)
{
}

// Resolves the five widgets into members so that both source functions can use them. Those
// functions test none of the pointers themselves, so they may only be called from here, once the
// checks have passed.
void CmdAdvanceRecordSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_ADVANCE_RECORD_ENABLE, EDITOR_IDX_ADVANCE_RECORD_DISABLE,
                       EDITOR_IDX_ADVANCE_RECORD_EVENT, EDITOR_IDX_ADVANCE_RECORD_PROFILE,
                       EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select advance record command abort");
        return;
    }
    m_edit = GetCameraEdit();
    m_enable = RecordField<BorvRadioButton>(m_edit, EDITOR_IDX_ADVANCE_RECORD_ENABLE);
    m_disable = RecordField<BorvRadioButton>(m_edit, EDITOR_IDX_ADVANCE_RECORD_DISABLE);
    m_events = RecordField<LiveviewEventMenu>(m_edit, EDITOR_IDX_ADVANCE_RECORD_EVENT);
    m_profile = RecordField<BorvComboBox>(m_edit, EDITOR_IDX_ADVANCE_RECORD_PROFILE);
    m_duration = RecordField<BorvComboBox>(m_edit, EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION);
    if (!m_enable || !m_disable || !m_events || !m_profile || !m_duration) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select advance record command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select advance record command start");
    QList<QObject *> fields;
    fields << m_enable << m_disable << m_events << m_profile << m_duration;
    // Handlers connected to these fields do not hear the changes made here, so the enabled state
    // of the dependent fields is left to the Enable command.
    BorvSignalBlocker blocker(fields);
    // The chosen function runs before SwitchDataSource returns, so the signals are still blocked
    // while it works and capturing this is sound.
    SwitchDataSource(
        params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
        "Unhandled data source '%d'");
}

// Switches the feature off but still fills in events, profile and duration, so the fields hold
// usable values if the user turns it on later.
void CmdAdvanceRecordSelect::SelectFromCapInfo()
{
    m_disable->setChecked(true);
    // A negative result means that no entry was selected. It is journaled and the remaining
    // defaults are still applied.
    if (m_profile->SelectByData(kDefaultProfile, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Default profile not selectable in advance switch profile");
    m_events->ImportString(kDefaultEvents, false);
    m_duration->SelectByData(kDefaultDuration, -1);
}

// Only this source needs the saved camera, so its readiness is checked here and not in Execute.
// When it is not ready, the fields keep the values they had.
void CmdAdvanceRecordSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select advance record from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select advance record from cam info start");
    const CamRecProfileInfo &saved = m_edit->GetCamInfo()->GetCamRecProfileInfo();
    // A short profile list names no switched-to profile.
    const int profile = saved.profileList.value(kAdvanceProfilePosition, -1);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Advance check = '%d', event detection = '%d', profile = '%s', min duration = '%d'",
             saved.enableAdvCont ? 1 : 0, profile, qPrintable(saved.advContTrigEvt),
             saved.advContMinDuration);
    // One button of the pair is checked either way, so a choice made earlier in the editor is
    // replaced whichever way the saved setting points.
    if (saved.enableAdvCont)
        m_enable->setChecked(true);
    else
        m_disable->setChecked(true);
    m_profile->SelectByData(profile, -1);
    m_events->ImportString(saved.advContTrigEvt, false);
    m_duration->SelectByData(saved.advContMinDuration, 0);
}

// ---- Enable ----------------------------------------------------------------------------------

CmdAdvanceRecordEnable::CmdAdvanceRecordEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_ADVANCE_RECORD)
{
}

// Takes its answer from the enable button alone, so it needs neither capability information nor a
// loaded camera and checks for neither. It has to run after that button has its final state.
void CmdAdvanceRecordEnable::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_ADVANCE_RECORD_ENABLE, EDITOR_IDX_ADVANCE_RECORD_EVENT,
                       EDITOR_IDX_ADVANCE_RECORD_PROFILE, EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable advance record command abort");
        return;
    }
    m_edit = GetCameraEdit();
    m_enable = RecordField<BorvRadioButton>(m_edit, EDITOR_IDX_ADVANCE_RECORD_ENABLE);
    m_events = RecordField<LiveviewEventMenu>(m_edit, EDITOR_IDX_ADVANCE_RECORD_EVENT);
    m_profile = RecordField<BorvComboBox>(m_edit, EDITOR_IDX_ADVANCE_RECORD_PROFILE);
    m_duration = RecordField<BorvComboBox>(m_edit, EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION);
    // The event menu is enabled through its trigger button, which is tested here because it is
    // used without a further check below. The menu itself must be tested first, since the button
    // is fetched from it.
    if (!m_enable || !m_events || !m_events->GetTriggerButton() || !m_profile || !m_duration) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable advance record command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable advance record command start");
    const bool on = m_enable->isChecked();
    QList<QObject *> fields;
    // The enable button is left out because it is only read. The trigger button stands in for the
    // menu, being the part that changes.
    fields << m_profile << m_duration << m_events->GetTriggerButton();
    BorvSignalBlocker blocker(fields);
    // With the enable button unchecked, on is false and all three fields are disabled together;
    // checking it and running the command again enables all three.
    m_profile->setEnabled(on);
    m_duration->setEnabled(on);
    m_events->GetTriggerButton()->setEnabled(on);
}
