/*
 * Runs a settings page for clock synchronisation, the time stamp overlay and exposure. Each Init
 * method builds one section and registers its fields under editor indexes. SaveState copies the
 * fields into a keyed snapshot, the dirty checks compare by the same keys, and Revert writes two
 * of the values back. Slots keep dependent fields in step, mostly by running commands. Setting the
 * clock at once is a round trip of its own: SlotSyncTime starts the action, and SyncTimeCallback
 * ends it and shows the time that was set. Before the page is built, the state methods return
 * without touching a field.
 */
#include "apps/camera/editor/optimization/OptimizationGeneral.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionButton>

#include <json/json.h>

#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/editor/optimization/OptimizationPageLayout.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace OptimizationGeneralFile {

// Where a check box's words begin, right of its mark, as its style lays it out.
int CheckTextLeft(QCheckBox *check)
{
    // The style sheet may not yet be applied to a box that was never shown. Without this the
    // contents rectangle could be measured with other metrics than the box is later drawn with.
    check->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).left();
}

int GeneralGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

// SaveState writes under these keys, and the dirty checks and Revert read by them. A new field
// needs its key in SaveState and in the matching dirty check, or a change to it goes unnoticed.
const QString kStateNtp = QStringLiteral("ntpServer");
const QString kStateSyncOn = QStringLiteral("enable_sync_time");
const QString kStatePeriod = QStringLiteral("period_sync_time_hour");
const QString kStateLastSync = QStringLiteral("last_sync_time");
const QString kStateTimeStamp = QStringLiteral("timeStamp");
const QString kStateFormat = QStringLiteral("osd_format");
const QString kStatePosition = QStringLiteral("osd_position");
const QString kStateExpoCtrl = QStringLiteral("expoCtrl");
const QString kStateExpoMode = QStringLiteral("expoMode");
const QString kStateFrom = QStringLiteral("timeFrom");
const QString kStateTo = QStringLiteral("timeTo");

// The signals of a widget blocked for a scope, and its earlier blocking restored after.
class GeneralBlock
{
public:
    // blockSignals returns the previous setting, so blocks nest: an inner one on the same object
    // puts back true, the outer one false. The object must outlive the block.
    explicit GeneralBlock(QObject *object) : m_object(object), m_was(object->blockSignals(true)) {}
    ~GeneralBlock() { m_object->blockSignals(m_was); }
    // A copy would restore the old setting a second time, possibly while another block still needs
    // the signals held.
    GeneralBlock(const GeneralBlock &) = delete;
    GeneralBlock &operator=(const GeneralBlock &) = delete;

private:
    QObject *m_object;
    bool m_was;
};

}  // namespace OptimizationGeneralFile

using namespace OptimizationGeneralFile;

// The five keys paired with a choice field hold language-dependent texts, which are translated on
// export. The other six hold a flag, numbers, a time and plain hours, which need no translation.
OptimizationGeneral::OptimizationGeneral(QWidget *parent)
    : OptimizationPage(parent, {SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_GRID_LABEL_STRETCH,
                                SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_GRID_EDIT_STRETCH,
                                SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_GRID_SPACE_STRETCH,
                                "optimization_normal",
                                "unhandled editor index %d",
                                "is dirty is true right after data initialized",
                                // The scroll area's own show handling is left out: the page builds first.
                                /*scrollAreaShow=*/false,
                                {{kStateNtp, OptimizationChoiceTexts::NTP_SERVER},
                                 {kStateTimeStamp, OptimizationChoiceTexts::TIME_STAMP},
                                 {kStatePosition, OptimizationChoiceTexts::OSD_POSITION},
                                 {kStateExpoCtrl, OptimizationChoiceTexts::EXPO_CTRL},
                                 {kStateExpoMode, OptimizationChoiceTexts::EXPO_MODE}}})
{
}

// ---- Building --------------------------------------------------------------------------------

QList<BorvFieldSet *> OptimizationGeneral::BuildSections()
{
    SetResizeTarget(GetContent());
    // The day range, format, position and force-sync rows are indented one level, the execute
    // time two, by margins: a style sheet of the page's own would re-style every field it holds
    // (more than half of the page's build time).
    InitTimeSync();
    InitOsd();
    InitExpMode();
    // Valid only after the three Init calls, which assign these pointers.
    return {m_timeSyncSet, m_osdSet, m_expoSet};
}

void OptimizationGeneral::InitTimeSync()
{
    // NewSection hands the body and the grid back through its last two arguments; the lines below
    // build on both.
    m_timeSyncSet = NewSection(StrTable::camera_cam_param_time_sync, m_timeSyncBody, m_timeSyncGrid);
    QWidget *body = m_timeSyncBody;
    m_ntpLabel = MakeWrapLabel(StrTable::camera_cam_param_time_server, body);
    m_ntpSource = OptimizationPageLayout::MakeChoice(body);
    // The indent belongs to a wrapper cell, not to the check box. CheckTextLeft thus measures
    // inside the box alone, and the indent can be added separately for the execute time label.
    auto *forceCell = new QWidget(body);
    auto *forceLayout = new QHBoxLayout(forceCell);
    forceLayout->setContentsMargins(GeneralGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_forceSync = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_synchronize_time_periodically), forceCell);
    m_forceSync->setObjectName(QStringLiteral("ForceSyncChk"));
    forceLayout->addWidget(m_forceSync);
    m_syncPeriod = new SyncTimeComboBox(body);
    m_forceSyncInfo = new BorvInfoIcon(body);
    m_forceSyncInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_sync_time_info)));
    m_execTimeLabel = new BorvElideLabel(StrTable::LoadStr(StrTable::vtry_common_run_time), body);
    m_execTimeLabel->setObjectName(QStringLiteral("SyncTimeLabel"));
    // The execute time belongs to the force-sync check box: its words line up under the box's.
    m_execTimeLabel->setContentsMargins(GeneralGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT) +
                                            OptimizationGeneralFile::CheckTextLeft(m_forceSync),
                                        0, 0, 0);
    m_execTime = new BorvHourMinPicker(body, HourMinPickerParams());
    m_timeSyncGrid->addWidget(m_ntpLabel, 0, 0);
    m_timeSyncGrid->addWidget(m_ntpSource, 0, 1);
    m_timeSyncGrid->addWidget(forceCell, 1, 0);
    m_timeSyncGrid->addWidget(m_syncPeriod, 1, 1);
    m_timeSyncGrid->addWidget(m_forceSyncInfo, 1, 2, Qt::AlignLeft);
    m_timeSyncGrid->addWidget(m_execTimeLabel, 2, 0);
    m_timeSyncGrid->addWidget(m_execTime, 2, 1);
    QWidget *syncNowRow = BuildActionRow(
        body, {SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_SYNC_NOW_ROW_INDENT,
               SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_ICON_STATUS_SPACING, true,
               SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_SYNC_NOW_SYNC_ICON_SIZE,
               SKIN_CAMERA::OPTIMIZATIONGENERAL_SYNC_NOW_SYNC_ICON_PATH, StrTable::camera_update_now});
    m_syncResult = new QLabel(syncNowRow);
    // SyncTimeCallback colours the result with a font tag, so whatever text goes into this label
    // must be escaped first.
    m_syncResult->setTextFormat(Qt::RichText);
    AddActionResult(m_syncResult);
    syncNowRow->hide();
    // A column span of -1 stretches the row to the grid's right edge.
    m_timeSyncGrid->addWidget(syncNowRow, 3, 0, 1, -1);
    EndSection(m_timeSyncSet, body);
    AddEditor(EDITOR_IDX_TIME_SYNC_LABEL, m_ntpLabel, {m_ntpLabel, m_ntpSource});
    AddEditor(EDITOR_IDX_NTP_SERVER, m_ntpSource, {m_ntpLabel, m_ntpSource});
    // The list names the check box, not the cell around it. IsTimeSyncDirty asks the box for its
    // own hidden flag, which would stay unset if just the cell were hidden.
    const QList<QWidget *> forceRow{m_forceSync, m_syncPeriod, m_forceSyncInfo};
    AddEditor(EDITOR_IDX_FORCE_SYNC_ENABLE, m_forceSync, forceRow, m_timeSyncSet, m_timeSyncBody);
    AddEditor(EDITOR_IDX_FORCE_SYNC_INTERVAL, m_syncPeriod, forceRow, m_timeSyncSet, m_timeSyncBody);
    AddEditor(EDITOR_IDX_FORCE_SYNC_TIME, m_execTime, {m_execTimeLabel, m_execTime}, m_timeSyncSet,
              m_timeSyncBody);
    AddEditor(EDITOR_IDX_SYNC_NOW, GetActionButton(), {syncNowRow}, m_timeSyncSet, m_timeSyncBody);
    connect(GetActionButton(), &QAbstractButton::clicked, this, &OptimizationGeneral::SlotSyncTime);
    connect(m_ntpSource, &BorvWidgetCombo::SigSelectionChanged, this, &OptimizationGeneral::SlotNtpSourceChanged);
    // toggled also fires when code changes the check state, so the slot runs for a programmatic
    // change as well as for a click.
    connect(m_forceSync, &QAbstractButton::toggled, this, &OptimizationGeneral::SlotForceSyncChecked);
    connect(m_syncPeriod, &SyncTimeComboBox::SigHourChange, this, &OptimizationGeneral::SlotHourChange);
}

void OptimizationGeneral::InitOsd()
{
    m_osdSet = NewSection(StrTable::camera_cam_param_osd_overlap, m_osdBody, m_osdGrid);
    QWidget *body = m_osdBody;
    m_timeStampLabel = MakeWrapLabel(StrTable::camera_cam_param_time_stamp, body);
    m_timeStamp = OptimizationPageLayout::MakeChoice(body);
    m_formatLabel = new QLabel(StrTable::LoadStr(StrTable::camera_cam_param_format), body);
    m_formatLabel->setObjectName(QStringLiteral("FormatLabel"));
    m_formatLabel->setContentsMargins(GeneralGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_formatBtn = new BorvTriggerButton(body);
    m_formatBtn->ShowDashOnDisabled(true);
    m_formatMenu = new OsdFormatMenu(m_formatBtn);
    m_positionLabel = new QLabel(StrTable::LoadStr(StrTable::camera_cam_param_position), body);
    m_positionLabel->setObjectName(QStringLiteral("PositionLabel"));
    m_positionLabel->setContentsMargins(GeneralGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_position = new BorvComboBox(body);
    m_position->SetDisabledText(QStringLiteral("--"));
    m_osdGrid->addWidget(m_timeStampLabel, 0, 0);
    m_osdGrid->addWidget(m_timeStamp, 0, 1);
    m_osdGrid->addWidget(m_formatLabel, 1, 0);
    m_osdGrid->addWidget(m_formatBtn, 1, 1);
    m_osdGrid->addWidget(m_positionLabel, 2, 0);
    m_osdGrid->addWidget(m_position, 2, 1);
    // Both start disabled, and IsOsdDirty leaves the position out for as long as its box stays so.
    m_formatBtn->setEnabled(false);
    m_position->setEnabled(false);
    EndSection(m_osdSet, body);
    AddEditor(EDITOR_IDX_OSD_TIMESTAMP_LABEL, m_timeStampLabel, {m_timeStampLabel, m_timeStamp});
    AddEditor(EDITOR_IDX_OSD_TIMESTAMP, m_timeStamp, {m_timeStampLabel, m_timeStamp});
    // The registered editor is the menu, as it holds the choice that SaveState exports; the row
    // lists the button that carries the menu.
    AddEditor(EDITOR_IDX_OSD_FORMAT, m_formatMenu, {m_formatLabel, m_formatBtn});
    AddEditor(EDITOR_IDX_OSD_POSITION, m_position, {m_positionLabel, m_position});
    // Passed straight on as the page's own signal; the page itself changes nothing when the time
    // stamp choice changes.
    connect(m_timeStamp, &BorvWidgetCombo::SigSelectionChanged, this, &OptimizationGeneral::SigTimeStampChanged);
}

void OptimizationGeneral::InitTimeComboBox(BorvComboBox *box)
{
    // Whole hours from "00:00" to "23:00", padded to two digits: hour 8 gives "08:00". InitExpMode
    // selects its defaults by this exact text, and the snapshot stores the hours in the same form.
    for (int hour = 0; hour < 24; ++hour)
        box->addItem(QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(0, 2, 10, QLatin1Char('0')));
}

void OptimizationGeneral::InitExpMode()
{
    m_expoSet = NewSection(StrTable::camera_cam_param_exposure_mode, m_expoBody, m_expoGrid);
    QWidget *body = m_expoBody;
    m_expoCtrlLabel = MakeWrapLabel(StrTable::camera_cam_param_exposure_control, body);
    m_expoCtrl = OptimizationPageLayout::MakeChoice(body);
    m_dayNightLabel = MakeWrapLabel(StrTable::camera_cam_param_day_night_mode, body);
    m_dayNight = OptimizationPageLayout::MakeChoice(body);
    m_dayRangeLabel = new QLabel(StrTable::LoadStr(StrTable::camera_cam_param_day_time), body);
    m_dayRangeLabel->setObjectName(QStringLiteral("ScheduleLabel"));
    m_dayRangeLabel->setContentsMargins(GeneralGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_dayRange = new QWidget(body);
    auto *range = new QHBoxLayout(m_dayRange);
    range->setContentsMargins(0, 0, 0, 0);
    m_dayFrom = new BorvComboBox(m_dayRange);
    m_rangeSign = new QLabel(QStringLiteral("~"), m_dayRange);
    m_dayTo = new BorvComboBox(m_dayRange);
    range->addWidget(m_dayFrom, 1);
    range->addWidget(m_rangeSign);
    range->addWidget(m_dayTo, 1);
    m_dayRangeInfo = new BorvInfoIcon(body);
    m_dayRangeInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_day_time_info)));
    InitTimeComboBox(m_dayFrom);
    InitTimeComboBox(m_dayTo);
    // The default range can be selected only once both lists are filled, because the entries are
    // looked up by text.
    m_dayFrom->SelectByText(QStringLiteral("08:00"), -1);
    m_dayTo->SelectByText(QStringLiteral("18:00"), -1);
    m_expoGrid->addWidget(m_expoCtrlLabel, 0, 0);
    m_expoGrid->addWidget(m_expoCtrl, 0, 1);
    m_expoGrid->addWidget(m_dayNightLabel, 1, 0);
    m_expoGrid->addWidget(m_dayNight, 1, 1);
    m_expoGrid->addWidget(m_dayRangeLabel, 2, 0);
    m_expoGrid->addWidget(m_dayRange, 2, 1);
    m_expoGrid->addWidget(m_dayRangeInfo, 2, 2, Qt::AlignLeft);
    // The casts give the list one element type; the two kinds of combo box would otherwise keep it
    // from compiling.
    for (QWidget *field : {static_cast<QWidget *>(m_expoCtrl), static_cast<QWidget *>(m_dayNight),
                           static_cast<QWidget *>(m_dayFrom), static_cast<QWidget *>(m_dayTo)})
        field->setEnabled(false);
    // The day range starts out of sight, as it matters only for the schedule mode. A new day/night
    // choice goes through SlotDayNightModeChanged, which runs the commands for these rows.
    m_dayRangeLabel->hide();
    m_dayRange->hide();
    m_dayRangeInfo->hide();
    EndSection(m_expoSet, body);
    AddEditor(EDITOR_IDX_EXPO_CTRL_LABEL, m_expoCtrlLabel, {m_expoCtrlLabel, m_expoCtrl});
    AddEditor(EDITOR_IDX_EXPO_CTRL, m_expoCtrl, {m_expoCtrlLabel, m_expoCtrl});
    const QList<QWidget *> modeRow{m_dayNightLabel, m_dayNight};
    AddEditor(EDITOR_IDX_EXPO_MODE_LABEL, m_dayNightLabel, modeRow, m_expoSet, m_expoBody);
    AddEditor(EDITOR_IDX_EXPO_MODE, m_dayNight, modeRow, m_expoSet, m_expoBody);
    const QList<QWidget *> rangeRow{m_dayRangeLabel, m_dayRange, m_dayRangeInfo};
    AddEditor(EDITOR_IDX_EXPO_TIME_FROM, m_dayFrom, rangeRow, m_expoSet, m_expoBody);
    AddEditor(EDITOR_IDX_EXPO_TIME_TO, m_dayTo, rangeRow, m_expoSet, m_expoBody);
    connect(m_dayNight, &BorvWidgetCombo::SigSelectionChanged, this, &OptimizationGeneral::SlotDayNightModeChanged);
}

// ---- State -----------------------------------------------------------------------------------

void OptimizationGeneral::Reset()
{
    if (!m_uiInited)
        return;
    // Only unfolds the sections; the values in the fields stay as they are.
    for (BorvFieldSet *set : {m_timeSyncSet, m_osdSet, m_expoSet})
        set->SetCollapse(false, true);
}

void OptimizationGeneral::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state.insert(kStateNtp, ChoiceValue(m_ntpSource));
    state.insert(kStateSyncOn, m_forceSync->isChecked());
    // Stored as text, so 24 hours becomes "24". IsTimeSyncDirty compares it as a QString and
    // Revert parses it back, so the type has to change in all three places together.
    state.insert(kStatePeriod, QString::number(m_syncPeriod->GetHours()));
    // The picker gives a time of day without a date, so today's date is joined to it to make a
    // full date and time.
    state.insert(kStateLastSync, ServerClock::MakeDateTime(m_today(), m_execTime->Export()));
    state.insert(kStateTimeStamp, ChoiceValue(m_timeStamp));
    state.insert(kStateFormat, m_formatMenu->Export());
    state.insert(kStatePosition, m_position->currentText());
    state.insert(kStateExpoCtrl, ChoiceValue(m_expoCtrl));
    state.insert(kStateExpoMode, ChoiceValue(m_dayNight));
    state.insert(kStateFrom, m_dayFrom->currentText());
    state.insert(kStateTo, m_dayTo->currentText());
}

bool OptimizationGeneral::IsTimeSyncDirty()
{
    // Each test below narrows what counts: a disabled server row ends the check at once, a hidden
    // check box leaves just the server, and an unchecked box leaves the server and the box itself.
    if (!m_ntpLabel->isEnabled())
        return false;
    bool dirty = CompareState<QString>(kStateNtp);
    // isHidden asks for the box's own flag. isVisible would also be false while a parent is not
    // shown, and changes to the force-sync fields would then be missed.
    if (m_forceSync->isHidden())
        return dirty;
    // Using |= instead of || makes each comparison run even when an earlier one has already found
    // a change.
    dirty |= CompareState<bool>(kStateSyncOn);
    // SlotForceSyncChecked has blanked the interval and the time of an unchecked box, so what they
    // hold now is no edit by the user.
    if (!m_forceSync->isChecked())
        return dirty;
    dirty |= CompareState<QString>(kStatePeriod);
    // The execute time counts only from 24 hours up: with 12 hours a changed time leaves the page
    // as it was, with 24 it makes the page dirty.
    if (m_syncPeriod->GetHours() <= 23)
        return dirty;
    dirty |= CompareState<QDateTime>(kStateLastSync);
    return dirty;
}

bool OptimizationGeneral::IsOsdDirty()
{
    if (!m_timeStampLabel->isEnabled())
        return false;
    bool dirty = CompareState<QString>(kStateTimeStamp);
    // The menu itself: the commands enable and disable only its button.
    if (m_formatMenu->isEnabledTo(nullptr))
        dirty |= CompareState<int>(kStateFormat);
    // A disabled position box cannot be edited, so its content does not count as a change.
    if (m_position->isEnabled())
        dirty |= CompareState<QString>(kStatePosition);
    return dirty;
}

bool OptimizationGeneral::IsExposureDirty()
{
    bool dirty = false;
    // The exposure control and the day/night mode are tested apart: one can be disabled while the
    // other still counts.
    if (m_expoCtrlLabel->isEnabled())
        dirty |= CompareState<QString>(kStateExpoCtrl);
    if (!m_dayNightLabel->isEnabled())
        return dirty;
    dirty |= CompareState<QString>(kStateExpoMode);
    // The from and to hours count only in the schedule mode, recognised by the entry's text or by
    // its kept value. LoadStr answers in the current language while the kept value stays in that
    // of the fill, so after a language switch the value alone may not match.
    if (m_dayNight->GetText(m_dayNight->GetCurrentIndex()) == StrTable::LoadStr(StrTable::camera_cam_param_schedule) ||
        ChoiceValue(m_dayNight) == StrTable::LoadStr(StrTable::camera_cam_param_schedule)) {
        dirty |= CompareState<QString>(kStateFrom);
        dirty |= CompareState<QString>(kStateTo);
    }
    return dirty;
}

bool OptimizationGeneral::IsDirty()
{
    if (!m_uiInited)
        return false;
    // CompareState is given just a key, so the fields must be taken into the current snapshot
    // first. This also replaces the values that Revert would put back.
    SaveCurrentState();
    // Each part compares (and logs) its own fields: no short cut between them.
    const bool timeSync = IsTimeSyncDirty();
    const bool osd = IsOsdDirty();
    const bool exposure = IsExposureDirty();
    return timeSync || osd || exposure;
}

void OptimizationGeneral::Revert(const CAMERA_EDITOR_IDX &index)
{
    if (!m_uiInited)
        return;
    // Just the force-sync interval and its execute time can be put back; any other index changes
    // nothing. An interval that is missing or not a number comes out of toInt as 0.
    const QHash<QString, QVariant> current = GetCurrentState();
    if (index == EDITOR_IDX_FORCE_SYNC_INTERVAL)
        m_syncPeriod->SetHours(current.value(kStatePeriod).toString().toInt());
    else if (index == EDITOR_IDX_FORCE_SYNC_TIME)
        RestoreTime(m_execTime, kStateLastSync);
}

// ---- Interplay -------------------------------------------------------------------------------

void OptimizationGeneral::SlotDayNightModeChanged()
{
    // Sets no field directly: both commands run on each new choice, with the enabling one listed
    // ahead of the showing one.
    RunCommands({new CmdExpoModeEnable, new CmdExpoModeShow});
}

void OptimizationGeneral::SlotNtpSourceChanged()
{
    // Without a camera, its capabilities or the force-sync capability, a new time server choice
    // has no effect on the other rows.
    CameraCapInfo *cap = m_cameraEdit ? m_cameraEdit->GetCapInfo() : nullptr;
    const CamOptimizationCap *optimization = cap ? cap->GetCamOptimizationCap() : nullptr;
    if (optimization && optimization->forceSyncTimeCap)
        RunCommands({new CmdTimeSyncShow});
}

void OptimizationGeneral::SlotHourChange()
{
    // The interval decides whether the execute time matters (see IsTimeSyncDirty), so the time
    // sync command has to run again when it changes.
    RunCommands({new CmdTimeSyncShow});
}

void OptimizationGeneral::SlotForceSyncChecked(bool blChecked)
{
    m_syncPeriod->setEnabled(blChecked);
    m_execTime->setEnabled(blChecked);
    // Unchecking with 24 hours and 03:00 set leaves "24" and today at 03:00 in the current
    // snapshot. Checking again reads them from there, so both fields return as they were unless a
    // newer snapshot has taken their place.
    if (blChecked) {
        Revert(EDITOR_IDX_FORCE_SYNC_INTERVAL);
        Revert(EDITOR_IDX_FORCE_SYNC_TIME);
        return;
    }
    // Kept for a later re-check, then blanked.
    SaveCurrentState();
    // Blanking is no choice by the user. With signals blocked it cannot come back through
    // SigHourChange and run the time sync command; both blocks end with the function.
    GeneralBlock periodBlock(m_syncPeriod);
    GeneralBlock timeBlock(m_execTime);
    m_syncPeriod->ShowDisabledText();
    m_execTime->ShowDisabledText();
}

void OptimizationGeneral::SlotSyncTime()
{
    // Removes the time of an earlier run, so that it cannot be taken for the result of this one,
    // above all if this one fails.
    m_syncResult->clear();
    const int crvId = m_cameraEdit ? m_cameraEdit->GetCrvId() : 0;
    const int camId = m_cameraEdit ? m_cameraEdit->GetCamId() : 0;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    Json::Value params(Json::objectValue);
    // The request carries the id the camera has on its recorder; without a source list the
    // camera's own id is sent. With no camera set, both ids are 0.
    params["cameraId"] = sources ? sources->GetCamIdOnRec(crvId, camId) : camId;
    // The time in the answer is shown as received, without formatting it here, so the user's date
    // and time formats travel with the request.
    params["dateFmt"] = DateTimeFormatter::GetCrvmDateFotmat().toStdString();
    params["timeFmt"] = DateTimeFormatter::GetCrvmTimeSecFotmat().toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send sync time web api, params = '%s'",
             VTRYJson::Write(params).c_str());
    using Adapter = BorvWebApiCallbackAdapter<OptimizationGeneral>;
    // The answer arrives in SyncTimeCallback, whose EndAction call closes the action opened here.
    StartAction(QStringLiteral("ForceSyncTime"), crvId, params,
                new Adapter(this, &OptimizationGeneral::SyncTimeCallback));
}

QString OptimizationGeneral::ReadSetTime(const Json::Value &data)
{
    // The spelling of the key is part of the server's answer and must stay as it is, or the time
    // is no longer found.
    return QString::fromStdString(JsonIn(data, "settedTime", ""));
}

void OptimizationGeneral::SyncTimeCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sync time callback, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::WriteRedacted(data).c_str());
    // Has to run for a failure too, since it finishes the action. When it returns false, the
    // result label stays empty as SlotSyncTime left it.
    if (!EndAction(success, data))
        return;
    // name() gives the colour as "#rrggbb", which the font tag understands. The two-argument arg()
    // below fills both places in one pass, so a "%1" inside the server's text is not taken for a
    // placeholder.
    const QString color =
        GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_SYNC_NOW_LABEL_COLOR).name();
    // The server's text shown as text, never as mark-up.
    m_syncResult->setText(QStringLiteral("<font color = %1>%2</font>").arg(color, ReadSetTime(data).toHtmlEscaped()));
    // The button may have been hidden while the request was under way; the result is then set but
    // not brought into view without it.
    if (!GetActionButton()->isHidden())
        m_syncResult->show();
}
