/*
 * Builds two sections, video orientation and camera restart, and moves their values between the
 * fields and the state hash. SaveState reads the fields; IsDirty saves them afresh and compares
 * them with the original state; Revert writes saved current values back. The two restart check
 * boxes depend on this: switching one off puts a dash in its field, switching it on brings a value
 * back through Revert, so saving has to come before overwriting. The immediate restart takes a
 * path of its own, from question box to web request to callback, and leaves the state alone.
 */
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <json/json.h>

#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/editor/optimization/RestartDayValidator.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace OptimizationAdvancedFile {

int AdvancedGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

const QString kStateMirror = QStringLiteral("video_mirror");
const QString kStateFlip = QStringLiteral("video_flip");
const QString kStateRotation = QStringLiteral("video_rotation");
const QString kStateRestartOn = QStringLiteral("enable_force_restart");
const QString kStateDay = QStringLiteral("restart_day");
const QString kStateLastRestart = QStringLiteral("lastRestartTime");
const QString kStateInterval = QStringLiteral("auto_restart_interval");
// Shown in the day and interval fields while their check box is off. It is no value: Revert
// replaces it in a saved day and SlotTextChanged ignores it, so new code that reads these fields
// has to allow for it.
const QString kDash = QStringLiteral("--");

// The range starts at 1, which leaves 0 free to mean "off" in the saved interval.
constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 60;

// The two-argument arg() fills both places in one pass, so a percent sign followed by a digit in
// the translated text isn't taken for a place marker.
QString WithColon(StrTable::StringID id)
{
    return QStringLiteral("%1%2").arg(StrTable::LoadStr(id), StrTable::LoadStr(StrTable::vtry_common_common_colon));
}

}  // namespace OptimizationAdvancedFile

using namespace OptimizationAdvancedFile;

OptimizationAdvanced::OptimizationAdvanced(QWidget *parent)
    : OptimizationPage(parent, {SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_GRID_LABEL_STRETCH,
                                SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_GRID_EDIT_STRETCH,
                                SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_GRID_SPACE_STRETCH,
                                "optimization_advanced",
                                "Unhandled editor index %d",
                                "Dirty is true right after data initialized",
                                /*scrollAreaShow=*/true,
                                {{kStateMirror, OptimizationChoiceTexts::MIRROR},
                                 {kStateFlip, OptimizationChoiceTexts::FLIP},
                                 {kStateRotation, OptimizationChoiceTexts::ROTATION}}})
{
    // The three labels of the restart rows are indented one level by their margins (a style
    // sheet of the page's own would re-style every field it holds).
}

// ---- Building --------------------------------------------------------------------------------

QList<BorvFieldSet *> OptimizationAdvanced::BuildSections()
{
    // Both calls must come before the return, because they create the sets that the list hands
    // over.
    InitVideoOri();
    InitForceRestart();
    return {m_orientationSet, m_restartSet};
}

// The choice starts disabled, so the user can't change an orientation value until the field is
// enabled from elsewhere.
BorvWidgetCombo *OptimizationAdvanced::MakeChoice(QWidget *content)
{
    BorvWidgetCombo *choice = OptimizationPageLayout::MakeChoice(content);
    choice->setEnabled(false);
    return choice;
}

void OptimizationAdvanced::InitVideoOri()
{
    QGridLayout *grid = nullptr;
    m_orientationSet = NewSection(StrTable::camera_cam_param_vdo_orientation, m_orientationContent, grid);
    m_mirrorLabel = MakeWrapLabel(StrTable::camera_cam_param_vdo_mirror, m_orientationContent);
    m_mirror = MakeChoice(m_orientationContent);
    m_flipLabel = MakeWrapLabel(StrTable::camera_cam_param_vdo_flip, m_orientationContent);
    m_flip = MakeChoice(m_orientationContent);
    m_rotationLabel = MakeWrapLabel(StrTable::camera_cam_param_vdo_rotation, m_orientationContent);
    m_rotation = MakeChoice(m_orientationContent);
    grid->addWidget(m_mirrorLabel, 0, 0);
    grid->addWidget(m_mirror, 0, 1);
    grid->addWidget(m_flipLabel, 1, 0);
    grid->addWidget(m_flip, 1, 1);
    grid->addWidget(m_rotationLabel, 2, 0);
    grid->addWidget(m_rotation, 2, 1);
    EndSection(m_orientationSet, m_orientationContent);
    // Each row is registered under two indices, its label's and its field's, with the same pair of
    // widgets, so either index leads to the whole row.
    AddEditor(EDITOR_IDX_MIRROR_LABEL, m_mirrorLabel, {m_mirrorLabel, m_mirror});
    AddEditor(EDITOR_IDX_FLIP_LABEL, m_flipLabel, {m_flipLabel, m_flip});
    AddEditor(EDITOR_IDX_ROTATE_LABEL, m_rotationLabel, {m_rotationLabel, m_rotation});
    AddEditor(EDITOR_IDX_MIRROR, m_mirror, {m_mirrorLabel, m_mirror});
    AddEditor(EDITOR_IDX_FLIP, m_flip, {m_flipLabel, m_flip});
    AddEditor(EDITOR_IDX_ROTATE, m_rotation, {m_rotationLabel, m_rotation});
}

void OptimizationAdvanced::InitEnableForceRestartRow()
{
    m_scheduleRow = new QWidget(m_restartContent);
    m_scheduleLayout = new QHBoxLayout(m_scheduleRow);
    m_scheduleLayout->setContentsMargins(0, 0, 0, 0);
    m_schedule = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_cam_param_enable_force_restart), m_scheduleRow);
    // Checked before toggled is connected. SlotUpdateSchduleFld uses m_day and m_time, which
    // InitForceRestart creates only after this row, so the slot must not run yet.
    m_schedule->setChecked(true);
    m_scheduleInfo = new BorvInfoIcon(m_scheduleRow);
    m_scheduleInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_cam_param_force_restart_info)));
    m_scheduleLayout->addWidget(m_schedule);
    m_scheduleLayout->addWidget(m_scheduleInfo, 1, Qt::AlignLeft);
    connect(m_schedule, &QAbstractButton::toggled, this, &OptimizationAdvanced::SlotUpdateSchduleFld);
}

void OptimizationAdvanced::InitRestartNowRow()
{
    QWidget *row = BuildActionRow(
        m_restartContent, {SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT,
                           SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_ICON_STATUS_SPACING, false,
                           SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_SYNC_ICON_SIZE,
                           SKIN_CAMERA::OPTIMIZATIONADVANCE_SYNC_NOW_SYNC_ICON_PATH,
                           StrTable::camera_camera_restart_immediately});
    Skin *skin = GetSkinInstance();
    const QSize iconSize =
        skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_SYNC_ICON_SIZE);
    m_done = new QWidget(row);
    // An empty widget has no size hint of its own; the fixed size gives the background icon its
    // room.
    m_done->setFixedSize(iconSize);
    m_done->setAttribute(Qt::WA_StyledBackground, true);
    m_done->setStyleSheet(
        QStringLiteral("background-image: url(%1); background-position: center;")
            .arg(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONADVANCE_SYNC_NOW_SUCCESS_ICON_PATH)));
    AddActionResult(m_done);
    // The action button comes from BuildActionRow, so the row has to be built before this
    // connection.
    connect(GetActionButton(), &QAbstractButton::clicked, this, &OptimizationAdvanced::SlotForceRestart);
}

// Builds the schedule and restart-now rows first, since the grid below places m_scheduleRow and
// GetActionRow(). The signals of the day field and the disconnect box are connected last, when the
// fields their slots write to exist.
void OptimizationAdvanced::InitForceRestart()
{
    m_restartSet = NewSection(StrTable::camera_camera_force_restart, m_restartContent, m_restartGrid);
    SetResizeTarget(m_restartContent);
    InitEnableForceRestartRow();
    InitRestartNowRow();
    m_dayLabel = new BorvElideLabel(WithColon(StrTable::camera_cam_param_force_restart_day), m_restartContent);
    m_dayLabel->setObjectName(QStringLiteral("ScheduleRestart"));
    m_dayLabel->setContentsMargins(AdvancedGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_day = new BorvLineEdit(m_restartContent, VTYPE_NUMBER, false);
    m_day->SetKbdType(KBD_TYPE_DIGITS);
    // The field's range is taken from the validator's own constants, so the two checks can't drift
    // apart.
    m_day->SetIntRange(RestartDayValidator::kMinDays, RestartDayValidator::kMaxDays);
    m_dayValidator = new RestartDayValidator(m_day);
    m_day->AddValidator(m_dayValidator);
    m_timeLabel = new BorvElideLabel(WithColon(StrTable::vtry_common_run_time), m_restartContent);
    m_timeLabel->setObjectName(QStringLiteral("ScheduleTime"));
    m_timeLabel->setContentsMargins(AdvancedGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_time = new BorvHourMinPicker(m_restartContent, HourMinPickerParams());
    m_disconnect =
        new BorvCheckBox(StrTable::LoadStr(StrTable::camera_cam_param_enable_force_restart_disconn), m_restartContent);
    m_intervalLabel = new BorvElideLabel(WithColon(StrTable::camera_cam_param_force_restart_lost_min), m_restartContent);
    m_intervalLabel->setObjectName(QStringLiteral("DisconnectInvterval"));
    m_intervalLabel->setContentsMargins(AdvancedGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_interval = new BorvLineEdit(m_restartContent, VTYPE_NUMBER, false);
    m_interval->SetIntRange(kIntervalMin, kIntervalMax);
    m_disconnectInfo = new BorvInfoIcon(m_restartContent);
    m_disconnectInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_cam_param_enable_force_restart_disconn_info)));
    auto *disconnectRow = new QHBoxLayout;
    disconnectRow->setContentsMargins(0, 0, 0, 0);
    disconnectRow->addWidget(m_disconnect);
    disconnectRow->addWidget(m_disconnectInfo);
    disconnectRow->addStretch(1);
    // A column span of -1 stretches the row to the grid's right edge, whatever the number of
    // columns.
    m_restartGrid->addWidget(m_scheduleRow, 0, 0, 1, -1);
    m_restartGrid->addWidget(m_dayLabel, 1, 0);
    m_restartGrid->addWidget(m_day, 1, 1);
    m_restartGrid->addWidget(m_timeLabel, 2, 0);
    m_restartGrid->addWidget(m_time, 2, 1);
    m_restartGrid->addLayout(disconnectRow, 3, 0, 1, -1);
    m_restartGrid->addWidget(m_intervalLabel, 4, 0);
    m_restartGrid->addWidget(m_interval, 4, 1);
    m_restartGrid->addWidget(GetActionRow(), 5, 0, 1, -1);
    EndSection(m_restartSet, m_restartContent);
    AddEditor(EDITOR_IDX_FORCE_RESTART_GROUP, m_restartSet, {m_restartSet});
    AddEditor(EDITOR_IDX_FORCE_RESTART_ENABLE, m_schedule, {m_schedule});
    AddEditor(EDITOR_IDX_FORCE_RESTART_DAYS, m_day, {m_dayLabel, m_day});
    AddEditor(EDITOR_IDX_FORCE_RESTART_TIME, m_time, {m_timeLabel, m_time});
    AddEditor(EDITOR_IDX_RESTART_NOW, GetActionButton(), {GetActionRow()});
    AddEditor(EDITOR_IDX_RESTART_ON_DISCONNECT, m_disconnect, {m_disconnect});
    AddEditor(EDITOR_IDX_DISCONNECT_INTERVAL, m_interval, {m_intervalLabel, m_interval});
    connect(m_day, &QLineEdit::textChanged, this, &OptimizationAdvanced::SlotTextChanged);
    connect(m_disconnect, &QAbstractButton::toggled, this, &OptimizationAdvanced::SlotDisconnectToggled);
}

// ---- State -----------------------------------------------------------------------------------

void OptimizationAdvanced::SaveState(QHash<QString, QVariant> &state)
{
    // Before the page is built the field pointers can't be used, so the hash is left as it came.
    if (!m_uiInited)
        return;
    state.insert(kStateMirror, ChoiceValue(m_mirror));
    state.insert(kStateFlip, ChoiceValue(m_flip));
    state.insert(kStateRotation, ChoiceValue(m_rotation));
    state.insert(kStateRestartOn, m_schedule->isChecked());
    state.insert(kStateDay, m_day->text());
    // The picker gives only a time of day; the date comes from m_today(), so the saved value is a
    // full date and time.
    state.insert(kStateLastRestart, ServerClock::MakeDateTime(m_today(), m_time->Export()));
    // One number holds both the check box and its field: 5 means on with an interval of 5, 0 means
    // off. The box is asked first because the field shows a dash while it is off.
    state.insert(kStateInterval, m_disconnect->isChecked() ? m_interval->text().toInt() : 0);
}

void OptimizationAdvanced::SaveOriginalState()
{
    if (!m_uiInited)
        return;
    OptimizationPage::SaveOriginalState();
}

// A row counts only while its label is enabled, so a value the user can't change doesn't make the
// page dirty. Qt also reports a label as disabled when one of its parents is.
bool OptimizationAdvanced::IsVideoOriDirty()
{
    bool dirty = false;
    if (m_mirrorLabel->isEnabled())
        dirty |= CompareState<QString>(kStateMirror);
    if (m_flipLabel->isEnabled())
        dirty |= CompareState<QString>(kStateFlip);
    if (m_rotationLabel->isEnabled())
        dirty |= CompareState<QString>(kStateRotation);
    return dirty;
}

// Not a pure query: it overwrites the current state, which is also what Revert restores from.
bool OptimizationAdvanced::IsDirty()
{
    if (!m_uiInited)
        return false;
    SaveCurrentState();
    bool dirty = IsVideoOriDirty();
    dirty |= CompareState<bool>(kStateRestartOn);
    // With the schedule off the day field holds a dash, which would differ from a saved number.
    // Day and time are therefore skipped, and switching the schedule off shows through the flag
    // compared above.
    if (GetCurrentState().value(kStateRestartOn).toBool()) {
        dirty |= CompareState<QString>(kStateDay);
        dirty |= CompareState<QDateTime>(kStateLastRestart);
    }
    // Needs no such condition, since off is saved as 0: going from 5 to off compares 5 with 0 and
    // is dirty, while off before and after compares equal.
    dirty |= CompareState<int>(kStateInterval);
    return dirty;
}

// Each field is validated only while its check box is on; otherwise it holds a dash rather than a
// number. A page that isn't built answers false here, so callers have to check for that case
// first.
bool OptimizationAdvanced::IsLegal()
{
    if (!m_uiInited)
        return false;
    if (m_schedule->isChecked() && m_day->Validate() != REASON_NONE)
        return false;
    if (m_disconnect->isChecked() && m_interval->Validate() != REASON_NONE)
        return false;
    return true;
}

bool OptimizationAdvanced::IsLocked()
{
    // This test can't be left to IsLegal, which is false for an unbuilt page and would make it
    // report itself as locked.
    if (!m_uiInited)
        return false;
    return !IsLegal();
}

void OptimizationAdvanced::Reset()
{
    if (!m_uiInited)
        return;
    AbortAction();
    RunCommands({new CmdForceRestartClear, new CmdForceRestartSelect, new CmdForceRestartShow});
    m_restartSet->SetCollapse(false, true);
}

// Restores one field from the saved current state, not from the original one. Only the day, time
// and interval indices have an effect.
void OptimizationAdvanced::Revert(const CAMERA_EDITOR_IDX &index)
{
    if (!m_uiInited)
        return;
    const QHash<QString, QVariant> current = GetCurrentState();
    QString day = current.value(kStateDay).toString();
    // A state saved while the schedule was off holds the dash as its day; the field then starts
    // again at 1.
    if (day == kDash)
        day = QStringLiteral("1");
    QString interval = current.value(kStateInterval).toString();
    // A saved 0 means the disconnect box was off, and 0 is below the field's range, so 1 is put in
    // instead.
    if (interval == QLatin1String("0"))
        interval = QStringLiteral("1");
    if (index == EDITOR_IDX_FORCE_RESTART_DAYS)
        m_day->setText(day);
    else if (index == EDITOR_IDX_FORCE_RESTART_TIME)
        RestoreTime(m_time, kStateLastRestart);
    else if (index == EDITOR_IDX_DISCONNECT_INTERVAL)
        m_interval->setText(interval);
}

// ---- Interplay -------------------------------------------------------------------------------

void OptimizationAdvanced::SlotUpdateSchduleFld(bool checked)
{
    m_day->setEnabled(checked);
    m_time->setEnabled(checked);
    if (checked) {
        Revert(EDITOR_IDX_FORCE_RESTART_DAYS);
        Revert(EDITOR_IDX_FORCE_RESTART_TIME);
        return;
    }
    // Has to come before the dash is written. With 7 in the day field, 7 goes into the current
    // state, and switching the schedule on again lets Revert put it back, unless a later save has
    // replaced it with the dash.
    SaveCurrentState();
    m_day->setText(kDash);
    m_time->ShowDisabledText();
}

// Switching on takes the interval from the last saved current state. If that was saved while the
// box was off it holds 0, and Revert puts in 1.
void OptimizationAdvanced::SlotDisconnectToggled(bool checked)
{
    m_interval->setEnabled(checked);
    if (checked)
        Revert(EDITOR_IDX_DISCONNECT_INTERVAL);
    else
        m_interval->setText(kDash);
}

// Relies on sender(), so it works only when called through a signal; a direct call finds no field
// and does nothing. It also runs when Revert sets the day, and leaves the dash out so that it
// doesn't become the field's original text.
void OptimizationAdvanced::SlotTextChanged(const QString &text)
{
    auto *edit = qobject_cast<BorvLineEdit *>(sender());
    if (edit && text != kDash)
        edit->SetOriText(text);
}

BorvMsgWidget *OptimizationAdvanced::GetRestartQuestion() const
{
    return m_question.data();
}

void OptimizationAdvanced::SlotForceRestart()
{
    // While a question is still held, further clicks are ignored, so the user can't open a second
    // one.
    if (m_question)
        return;
    // The camera goes offline at once: asked first, and No sends nothing.
    m_question = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_restart_now_confirm),
                                           ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    if (m_question)
        connect(m_question, &BorvMsgWidget::SigYesClicked, this, &OptimizationAdvanced::SlotSendForceRestart);
}

void OptimizationAdvanced::SlotSendForceRestart()
{
    if (!m_uiInited)
        return;
    // Each step allows for a missing object: without an editor the camera id is 0, and without
    // capabilities the restart time sent is 0.
    CameraCapInfo *cap = m_cameraEdit ? m_cameraEdit->GetCapInfo() : nullptr;
    const CamOptimizationCap *optimization = cap ? cap->GetCamOptimizationCap() : nullptr;
    const int camId = m_cameraEdit ? m_cameraEdit->GetCamId() : 0;
    Json::Value params(Json::objectValue);
    params["cameraId"] = camId;
    params["forceRestartTime"] = optimization ? optimization->forceRestartTime : 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Force restart, params = [%s]", VTRYJson::Write(params).c_str());
    CamInfo *camInfo = m_cameraEdit ? m_cameraEdit->GetCamInfo() : nullptr;
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    // The notice is written before the request starts, so it records who asked for the restart
    // whether or not the request succeeds.
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Restart of camera '%s' (id %d) asked by '%s'",
             qUtf8Printable(camInfo ? camInfo->GetCamDeviceInfo().name : QString()), camId,
             qUtf8Printable(global ? global->GetUserName() : QString()));
    using Adapter = BorvWebApiCallbackAdapter<OptimizationAdvanced>;
    StartAction(QStringLiteral("ForceRestartCam"), 0, params,
                new Adapter(this, &OptimizationAdvanced::ForceRestartCallback));
}

// EndAction gets the result in either case; the done icon appears only when it returns true.
void OptimizationAdvanced::ForceRestartCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Force restart callback, success = '%d'", ok ? 1 : 0);
    if (EndAction(ok, data))
        m_done->show();
}
