/*
 * Drives the advanced live view fields: which events the menu offers, which of the three modes
 * (off, automatic, by event) is set, and whether the event fields can be used. The load derives
 * the visible events from the model's capabilities, the camera record and the external input check
 * box. The select writes the mode, events, profile and duration from defaults or from the record.
 * The enable then follows the event radio button, so it has to run after the select to match the
 * new mode. Each blocks the signals of the widgets it works on.
 */
#include "apps/camera/command/CmdLiveviewAdvance.h"

#include <QRadioButton>

#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdLiveviewAdvanceFile {

// Entry 11 of the profile list is the profile the live view switches to on events.
constexpr int kAdvSwitchProfileEntry = 11;
// Item data of the profile box: the default for a new camera, and the substitute when the record's
// profile list has no switch entry.
constexpr int kAdvBalanced = 1;
// Item data of the minimum duration box, selected when no saved record is used.
constexpr int kAdvDefaultDuration = 10;

// Gives null when the widget at this index is not a T, so a caller has to test the result. The
// editor pointer itself must be valid.
template <typename T>
T *AdvField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

}  // namespace CmdLiveviewAdvanceFile

using namespace CmdLiveviewAdvanceFile;

// ---- Load ----------------------------------------------------------------------------------

CmdLiveviewAdvanceLoad::CmdLiveviewAdvanceLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAM_INFO, CMD_WRITE_LIVEVIEW_ADVANCE)
{
}

void CmdLiveviewAdvanceLoad::Execute(const CamEditCmdParams &)
{
    // Only stored here. The first use comes after CheckCameraEdit in the condition below, which
    // stops at the first failure.
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_EXT_DI_ENABLE, EDITOR_IDX_ADV_LIVE_EVENT_MENU}) ||
        !AdvField<BorvCheckBox>(edit, EDITOR_IDX_EXT_DI_ENABLE) ||
        !AdvField<LiveviewEventMenu>(edit, EDITOR_IDX_ADV_LIVE_EVENT_MENU)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load liveview advance command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load liveview advance command start");
    auto *extDI = AdvField<BorvCheckBox>(edit, EDITOR_IDX_EXT_DI_ENABLE);
    auto *menu = AdvField<LiveviewEventMenu>(edit, EDITOR_IDX_ADV_LIVE_EVENT_MENU);
    CameraCapInfo *cap = edit->GetCapInfo();
    CamInfo *camera = edit->GetCamInfo();
    // The record is optional for this command: when it is absent or not ready, the model's
    // capabilities still decide most events, while the application and PIR events stay hidden.
    const bool saved = camera && camera->IsDataReady();
    const QList<AcapAppInfo> apps = saved ? camera->GetAcapAppInfo() : QList<AcapAppInfo>();
    QList<QObject *> blocked{extDI, menu};
    BorvSignalBlocker blocker(blocked);

    const bool audio = cap->GetAudioDetectionCap();
    const bool tamper = cap->GetTamperDetectionCap();
    const bool doorbell = cap->GetDoorBellDetectionCap();
    const bool doorAccess = cap->GetDoorAccessDetectionCap();
    const bool hasDI = cap->GetCamDigitalIOCap()->hasDI;
    const bool intercom = cap->GetCamIntercomCap()->intercomCap;
    // Reads the check box as it stands and not the saved flag, so a change the user hasn't saved
    // yet already counts. The box must be filled before this command runs.
    const bool showExtDI = extDI->isChecked();
    // The test of saved has to come first, because camera may be null. PIR is offered only when it
    // is available for the saved video type and its depend capability is 0.
    const bool pir = saved && IsDetAvailable(camera->GetCamVideoInfo().videoType, camera->GetPirCap()) &&
                     camera->GetPirDependCap() == 0;
    const bool withApps = !apps.isEmpty();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Tamper detection = [%d], audio detection = [%d], di cap = [%d], show external di = [%d], pir "
             "enabled = "
             "[%d]",
             tamper ? 1 : 0, audio ? 1 : 0, hasDI ? 1 : 0, showExtDI ? 1 : 0, pir ? 1 : 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Door bell detection = [%d], door access detection = [%d], acap enable = [%d]", doorbell ? 1 : 0,
             doorAccess ? 1 : 0, withApps ? 1 : 0);
    menu->SetEventVisible(LIVEVIEW_EVENT_MOTION, true);
    menu->SetEventVisible(LIVEVIEW_EVENT_AUDIO, audio);
    menu->SetEventVisible(LIVEVIEW_EVENT_TAMPERING, tamper);
    menu->SetEventVisible(LIVEVIEW_EVENT_DIGITAL_INPUT, hasDI);
    menu->SetEventVisible(LIVEVIEW_EVENT_PIR, pir);
    menu->SetEventVisible(LIVEVIEW_EVENT_EXTERNAL_DI, showExtDI);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOORBELL, doorbell);
    // This event needs both the intercom and a digital input. A model with an intercom but no
    // input still gets the two door lock events below, but not this one.
    menu->SetEventVisible(LIVEVIEW_EVENT_REX, intercom && hasDI);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOOR_ACCESS, doorAccess);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOOR_LOCK, intercom);
    menu->SetEventVisible(LIVEVIEW_EVENT_DOOR_UNLOCK, intercom);
    menu->SetEventVisible(LIVEVIEW_EVENT_APPLICATION, withApps);
    // An external input that is no longer offered must not stay chosen as a trigger. The other
    // events keep their checks here, even when they are hidden.
    if (!showExtDI)
        menu->SetEventChecked(LIVEVIEW_EVENT_EXTERNAL_DI, false);
}

// ---- Select --------------------------------------------------------------------------------

CmdLiveviewAdvanceSelect::CmdLiveviewAdvanceSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_LIVEVIEW_ADVANCE)
{
}

void CmdLiveviewAdvanceSelect::Execute(const CamEditCmdParams &params)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_ADV_LIVE_DISABLE, EDITOR_IDX_ADV_LIVE_AUTO, EDITOR_IDX_ADV_LIVE_EVENT,
                       EDITOR_IDX_ADV_LIVE_EVENT_MENU, EDITOR_IDX_ADV_LIVE_PROFILE,
                       EDITOR_IDX_ADV_LIVE_MIN_DURATION})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select liveview advance command abort");
        return;
    }
    // All six are fetched anew on each run and tested together, so the source methods can use them
    // without further checks and a missing one aborts before anything is written.
    m_off = AdvField<QRadioButton>(edit, EDITOR_IDX_ADV_LIVE_DISABLE);
    m_auto = AdvField<QRadioButton>(edit, EDITOR_IDX_ADV_LIVE_AUTO);
    m_event = AdvField<QRadioButton>(edit, EDITOR_IDX_ADV_LIVE_EVENT);
    m_menu = AdvField<LiveviewEventMenu>(edit, EDITOR_IDX_ADV_LIVE_EVENT_MENU);
    m_profile = AdvField<BorvComboBox>(edit, EDITOR_IDX_ADV_LIVE_PROFILE);
    m_duration = AdvField<BorvComboBox>(edit, EDITOR_IDX_ADV_LIVE_MIN_DURATION);
    if (!m_off || !m_auto || !m_event || !m_menu || !m_profile || !m_duration) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select liveview advance command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview advance command start");
    // Valid only until the source method has returned; SelectFromCamInfo reads the record through
    // it.
    m_edit = edit;
    {
        QList<QObject *> blocked{m_off, m_auto, m_event, m_menu, m_profile, m_duration};
        BorvSignalBlocker blocker(blocked);
        // The source in the run's parameters picks the method; another value changes no field and
        // is logged with the text given here.
        SwitchDataSource(
            params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
}

void CmdLiveviewAdvanceSelect::SelectFromCapInfo()
{
    // The radios are exclusive: checking one unchecks the others.
    m_auto->setChecked(true);
    // Goes through the menu's own slot, as a click on its entry for all events would. The events
    // are set although the automatic mode doesn't need them, so they are ready when the user
    // switches to the event mode.
    m_menu->SlotAllEventClicked();
    m_profile->SelectByData(kAdvBalanced, -1);
    m_duration->SelectByData(kAdvDefaultDuration, -1);
}

void CmdLiveviewAdvanceSelect::SelectFromCamInfo()
{
    // Checked only on this path, because the defaults for a new camera need no record. On failure
    // the fields stay as they were.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Select liveview advance from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview advance from cam info start");
    CamInfo *camera = m_edit->GetCamInfo();
    const CamLiveviewInfo &saved = camera->GetCamLiveviewInfo();
    const bool off = !saved.enableAdvLive;
    VTRY_LOG(
        LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
        "Disable dynamic stream = [%d], auto profile = [%d], min duration = [%d], event detection = [%s]",
        off ? 1 : 0, saved.advLiveTrigAuto ? 1 : 0, saved.advLiveMinDuration,
        qUtf8Printable(saved.advLiveTrigEvt));
    // Off takes precedence: with enableAdvLive false the first radio is checked even if
    // advLiveTrigAuto is true. With it true, advLiveTrigAuto decides between the automatic and the
    // event mode.
    if (off)
        m_off->setChecked(true);
    else if (saved.advLiveTrigAuto)
        m_auto->setChecked(true);
    else
        m_event->setChecked(true);
    // The events, the profile and the duration are restored in every mode, so a camera that is
    // saved as off still shows its earlier choices.
    m_menu->ImportString(saved.advLiveTrigEvt, saved.advLiveTrigSingle);
    m_profile->SelectByData(
        camera->GetCamRecProfileInfo().profileList.value(kAdvSwitchProfileEntry, kAdvBalanced), -1);
    m_duration->SelectByData(saved.advLiveMinDuration, 0);
}

// ---- Enable --------------------------------------------------------------------------------

CmdLiveviewAdvanceEnable::CmdLiveviewAdvanceEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAM_INFO, CMD_WRITE_LIVEVIEW_ADVANCE)
{
}

void CmdLiveviewAdvanceEnable::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_ADV_LIVE_EVENT, EDITOR_IDX_ADV_LIVE_EVENT_MENU, EDITOR_IDX_ADV_LIVE_PROFILE,
                       EDITOR_IDX_ADV_LIVE_MIN_DURATION})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Enable liveview advance command abort");
        return;
    }
    auto *radio = AdvField<QRadioButton>(edit, EDITOR_IDX_ADV_LIVE_EVENT);
    auto *menu = AdvField<LiveviewEventMenu>(edit, EDITOR_IDX_ADV_LIVE_EVENT_MENU);
    auto *profile = AdvField<BorvComboBox>(edit, EDITOR_IDX_ADV_LIVE_PROFILE);
    auto *duration = AdvField<BorvComboBox>(edit, EDITOR_IDX_ADV_LIVE_MIN_DURATION);
    if (!radio || !menu || !profile || !duration) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Enable liveview advance command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable liveview advance command start");
    QList<QObject *> blocked{radio, menu, profile, duration};
    BorvSignalBlocker blocker(blocked);
    // The event radio alone decides: in the off and automatic modes the three fields below are
    // disabled but keep their values.
    const bool enabled = radio->isChecked();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Dynamic stream profile enabled = [%d], min duration enabled = [%d]", enabled ? 1 : 0,
             enabled ? 1 : 0);
    // The menu is opened from its trigger button, so that button is what gets disabled. A menu
    // without one is skipped, and the two boxes are still set.
    if (BorvTriggerButton *trigger = menu->GetTriggerButton())
        trigger->setEnabled(enabled);
    profile->setEnabled(enabled);
    duration->setEnabled(enabled);
}
