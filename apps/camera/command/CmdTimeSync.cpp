/*
 * Fills, selects, enables and shows the time server choice and the forced synchronisation widgets
 * of a camera editor. Each command finds its widgets in one condition and gives up before touching
 * any of them if one is missing or of another class. The widgets themselves carry the state from
 * one command to the next: Load appends to whatever the server box holds, so Clear goes before it,
 * and Select looks among the rows Load added. Enable reads the check box, and Show the chosen
 * server and the interval, so both need Select's result.
 */
#include "apps/camera/command/CmdTimeSync.h"

#include <QDateTime>

#include "apps/camera/record/CamInfo.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "player/camera/CamCapUtils.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/optimization/SyncTimeComboBoxIf.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/input/BorvWidgetCombo.h"

namespace CmdTimeSyncFile {

// qobject_cast gives null for a null pointer as well as for a widget of another class, so a
// caller's single null test covers both.
template <class T>
T *SyncAt(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

// The interval box and the widget that is it (whose signals are blocked).
SyncTimeComboBoxIf *SyncIntervalAt(AbstractCameraEdit *edit, QWidget **widget)
{
    *widget = edit->GetEditor(EDITOR_IDX_FORCE_SYNC_INTERVAL, {});
    // The caller gets two pointers to one object: the interface for reading and setting hours, and
    // the plain widget for the signal blocker. The widget pointer is written even when the cast
    // fails, so only the returned value tells whether the box is usable.
    return qobject_cast<SyncTimeComboBoxIf *>(*widget);
}

// Load adds this text as a row and Select searches for it, so both must take it from here; a
// different text in either would leave the row unfound.
QString SyncBySettings()
{
    return StrTable::LoadStr(StrTable::camera_by_camera_settings);
}

// The recording server as the camera's time server, as the server names it.
const QString kSyncRecordingServer = QStringLiteral("Vantory");

}  // namespace CmdTimeSyncFile

using namespace CmdTimeSyncFile;

CmdTimeSyncClear::CmdTimeSyncClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_TIME_SYNC)
{
}

void CmdTimeSyncClear::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    QWidget *label = nullptr;
    BorvWidgetCombo *server = nullptr;
    BorvCheckBox *force = nullptr;
    QWidget *syncNow = nullptr;
    // The operands run from left to right and edit is assigned inside the chain, once
    // CheckCameraEdit has passed. The later operands use it, so their order must stay.
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_TIME_SYNC_LABEL, EDITOR_IDX_NTP_SERVER, EDITOR_IDX_FORCE_SYNC_ENABLE,
                       EDITOR_IDX_SYNC_NOW}) ||
        !(label = (edit = GetCameraEdit())->GetEditor(EDITOR_IDX_TIME_SYNC_LABEL, {})) ||
        !(server = SyncAt<BorvWidgetCombo>(edit, EDITOR_IDX_NTP_SERVER)) ||
        !(force = SyncAt<BorvCheckBox>(edit, EDITOR_IDX_FORCE_SYNC_ENABLE)) ||
        !(syncNow = edit->GetEditor(EDITOR_IDX_SYNC_NOW, {}))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear time sync command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear time sync command start");
    // Emptying the box and unchecking would otherwise signal changes to whatever is connected to
    // these widgets.
    BorvSignalBlocker b1(label), b2(server), b3(force), b4(syncNow);
    label->setEnabled(false);
    server->Clear();
    force->setChecked(false);
    // No other command here enables or disables this button again; Show only decides whether it is
    // visible.
    syncNow->setEnabled(true);
}

CmdTimeSyncLoad::CmdTimeSyncLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_TIME_SYNC)
{
}

void CmdTimeSyncLoad::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    BorvWidgetCombo *server = nullptr;
    QWidget *intervalWidget = nullptr;
    SyncTimeComboBoxIf *interval = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_NTP_SERVER, EDITOR_IDX_FORCE_SYNC_INTERVAL}) ||
        !(server = SyncAt<BorvWidgetCombo>(edit = GetCameraEdit(), EDITOR_IDX_NTP_SERVER)) ||
        !(interval = SyncIntervalAt(edit, &intervalWidget))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Load load time sync command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load load time sync command start");
    const QStringList servers = edit->GetCapInfo()->GetCamOptimizationCap()->ntpServerList;
    // A model without servers gets no rows at all, not even the camera settings one, and its
    // interval is not reset.
    if (servers.isEmpty())
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Ntp server list = '%s'", qUtf8Printable(servers.join(", ")));
    BorvSignalBlocker b1(server), b2(intervalWidget);
    // This row must be added first: both ways of selecting use index 0 for it.
    server->AddWidget(WIDGET_ACTION_BUTTON, SyncBySettings(), SyncBySettings());
    server->AddSeparator();
    for (const QString &key : servers) {
        // The mapped text serves as both the label and the item data, so the raw key from the
        // capability list is not kept in the box. Later lookups and comparisons must use the
        // mapped form.
        const QString text = CamCapUtils::MapNtpServerToValue(key);
        server->AddWidget(WIDGET_ACTION_BUTTON, text, text);
    }
    interval->SetDefault();
}

CmdTimeSyncSelect::CmdTimeSyncSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_TIME_SYNC), m_source(source)
{
}

// Resolves the widgets into members so that the two helpers can use them, runs the helper for the
// data source, then sets the members back to null. They are valid only during this call, and the
// helpers must not be called from elsewhere. Capability and saved data are not tested here,
// because which of them is needed depends on the source.
void CmdTimeSyncSelect::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_TIME_SYNC_LABEL, EDITOR_IDX_NTP_SERVER, EDITOR_IDX_FORCE_SYNC_ENABLE,
                       EDITOR_IDX_FORCE_SYNC_INTERVAL, EDITOR_IDX_FORCE_SYNC_TIME}) ||
        !(m_server = SyncAt<BorvWidgetCombo>(edit = GetCameraEdit(), EDITOR_IDX_NTP_SERVER)) ||
        !(m_force = SyncAt<BorvCheckBox>(edit, EDITOR_IDX_FORCE_SYNC_ENABLE)) ||
        !(m_interval = SyncIntervalAt(edit, &m_intervalWidget)) ||
        !(m_time = SyncAt<BorvHourMinPicker>(edit, EDITOR_IDX_FORCE_SYNC_TIME))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select time sync command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select time sync command start");
    m_edit = edit;
    {
        // One set of blockers covers both helpers, and the inner scope ends it before the members
        // are reset.
        BorvSignalBlocker b1(m_server), b2(m_force), b3(m_intervalWidget), b4(m_time);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
    m_server = nullptr;
    m_force = nullptr;
    m_interval = nullptr;
    m_intervalWidget = nullptr;
    m_time = nullptr;
}

// Sets the state of a camera without saved settings: the camera settings row, no forced
// synchronisation and a reset time. The interval is not touched and keeps what Load gave it.
void CmdTimeSyncSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Select time sync from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select time sync from cap info start");
    // Index 0 is the camera settings row; -1 leaves nothing chosen for a model that cannot use a
    // time server.
    m_server->SetCurrentIndex(m_edit->GetCapInfo()->GetCamOptimizationCap()->ntpCap ? 0 : -1);
    m_force->setChecked(false);
    m_time->Reset();
}

void CmdTimeSyncSelect::SelectFromCamInfo()
{
    // Capability data is needed besides the saved settings, because ntpCap decides the index
    // passed along with the server text.
    if (!CheckCamInfo() || !CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Select time sync from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select time sync from cam info start");
    const bool ntpCap = m_edit->GetCapInfo()->GetCamOptimizationCap()->ntpCap;
    const CamOptimizationInfo &saved = m_edit->GetCamInfo()->GetCamOptimizationInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Ntp cap = '%d', Ntp check = '%d', Ntp server = '%s'", ntpCap ? 1 : 0,
             saved.timeServerSupported ? 1 : 0, qUtf8Printable(saved.timeServer));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sync Period = '%d', Last sync time = '%s'", saved.syncTimePeriodHour,
             qUtf8Printable(saved.lastSyncTime));
    // The saved server name counts only while timeServerSupported is set; otherwise the camera
    // settings text is searched for. The index passed with it is that row, or -1 without the
    // capability.
    m_server->SelectByText(saved.timeServerSupported ? saved.timeServer : SyncBySettings(), ntpCap ? 0 : -1);
    const int hours = saved.syncTimePeriodHour;
    // The saved period in hours drives three widgets. With 0 the box is unchecked and the interval
    // and time stay as they are. With 6 the box is checked and the interval set to 6. With 24 the
    // time is also taken from the last synchronisation.
    m_force->setChecked(hours > 0);
    if (hours > 0)
        m_interval->SetHours(hours);
    // This limit must agree with the one in CmdTimeSyncShow, which shows the time picker from 24
    // hours up. If they differed, a picker could be visible without the saved time in it.
    if (hours > 23)
        m_time->ImportUtcDateTime(QDateTime::fromString(saved.lastSyncTime, Qt::ISODate));
}

CmdTimeSyncEnable::CmdTimeSyncEnable() : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_TIME_SYNC)
{
}

// Draws on three sources: the model's capability for the label and server, the saved period for
// the interval, and the present check mark for the time. Because of the last one, it must run
// after Select has set the box.
void CmdTimeSyncEnable::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    QWidget *label = nullptr;
    QWidget *server = nullptr;
    BorvCheckBox *force = nullptr;
    QWidget *interval = nullptr;
    QWidget *time = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_TIME_SYNC_LABEL, EDITOR_IDX_NTP_SERVER, EDITOR_IDX_FORCE_SYNC_ENABLE,
                       EDITOR_IDX_FORCE_SYNC_INTERVAL, EDITOR_IDX_FORCE_SYNC_TIME}) ||
        !(label = (edit = GetCameraEdit())->GetEditor(EDITOR_IDX_TIME_SYNC_LABEL, {})) ||
        !(server = edit->GetEditor(EDITOR_IDX_NTP_SERVER, {})) ||
        !(force = SyncAt<BorvCheckBox>(edit, EDITOR_IDX_FORCE_SYNC_ENABLE)) ||
        !(interval = edit->GetEditor(EDITOR_IDX_FORCE_SYNC_INTERVAL, {})) ||
        !(time = edit->GetEditor(EDITOR_IDX_FORCE_SYNC_TIME, {}))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable time sync command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable time sync command start");
    const bool ntpCap = edit->GetCapInfo()->GetCamOptimizationCap()->ntpCap;
    // Without saved settings (a camera not saved yet) there is no interval to edit.
    CamInfo *camInfo = edit->GetCamInfo();
    // A missing record counts as 0 hours, so the interval is disabled and the null pointer is not
    // followed.
    const int hours = camInfo ? camInfo->GetCamOptimizationInfo().syncTimePeriodHour : 0;
    BorvSignalBlocker b1(label), b2(server), b3(force), b4(interval), b5(time);
    label->setEnabled(ntpCap);
    server->setEnabled(ntpCap);
    interval->setEnabled(hours > 0);
    time->setEnabled(force->isChecked());
}

CmdTimeSyncShow::CmdTimeSyncShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_TIME_SYNC)
{
}

// Decides from what the widgets hold now, not from the saved settings, so a server or interval
// just chosen in the editor counts at the next run.
void CmdTimeSyncShow::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    BorvWidgetCombo *server = nullptr;
    QWidget *intervalWidget = nullptr;
    SyncTimeComboBoxIf *interval = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_FORCE_SYNC_ENABLE, EDITOR_IDX_FORCE_SYNC_INTERVAL}) ||
        !(server = SyncAt<BorvWidgetCombo>(edit = GetCameraEdit(), EDITOR_IDX_NTP_SERVER)) ||
        !(interval = SyncIntervalAt(edit, &intervalWidget))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show time sync command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show time sync command start");
    BorvSignalBlocker b1(server), b2(intervalWidget);
    const bool syncCap = edit->GetCapInfo()->GetCamOptimizationCap()->forceSyncTimeCap;
    // The comparison is exact and with case, so it holds only if Load's mapping gives the
    // recording server this very text.
    const bool recordingServer = server->GetText(server->GetCurrentIndex()) == kSyncRecordingServer;
    const int hours = interval->GetHours();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sync time cap = '%d', sync with vnt = '%d', hours = '%d'",
             syncCap ? 1 : 0, recordingServer ? 1 : 0, hours);
    const bool force = syncCap && recordingServer;
    // With the capability and the recording server chosen, 12 hours shows the check box and the
    // button only, while 24 hours shows the time picker too. With another server all three are
    // hidden, whatever the interval.
    const bool picker = force && hours > 23;
    edit->SetEditorVisible(EDITOR_IDX_FORCE_SYNC_ENABLE, force, {});
    edit->SetEditorVisible(EDITOR_IDX_SYNC_NOW, force, {});
    edit->SetEditorVisible(EDITOR_IDX_FORCE_SYNC_TIME, picker, {});
}
