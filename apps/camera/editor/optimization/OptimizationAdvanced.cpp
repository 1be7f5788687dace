#include "apps/camera/editor/optimization/OptimizationAdvanced.h"

#include "apps/camera/editor/optimization/OptimizationPageLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QShowEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/optimization/RestartDayValidator.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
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

// This page's label, field and space proportions.
const OptimizationPageLayout &AdvancedLayout()
{
    static const OptimizationPageLayout layout(SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_GRID_LABEL_STRETCH,
                                               SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_GRID_EDIT_STRETCH,
                                               SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_GRID_SPACE_STRETCH);
    return layout;
}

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
const QString kDash = QStringLiteral("--");

constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 60;

QString WithColon(StrTable::StringID id)
{
    return QStringLiteral("%1%2").arg(StrTable::LoadStr(id), StrTable::LoadStr(StrTable::vtry_common_common_colon));
}

}  // namespace OptimizationAdvancedFile

using namespace OptimizationAdvancedFile;

OptimizationAdvanced::OptimizationAdvanced(QWidget *parent)
    : BorvScrollArea(parent, true), m_today([] { return ServerClock::Today(); })
{
    setWidgetResizable(true);
    // The three labels of the restart rows are indented one level by their margins (a style
    // sheet of the page's own would re-style every field it holds).
}

// ---- Building --------------------------------------------------------------------------------

void OptimizationAdvanced::InitUI()
{
    if (m_uiInited)
        return;
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    m_layout->setSpacing(AdvancedGeo(SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    InitVideoOri();
    InitForceRestart();
    m_layout->addWidget(m_orientationSet);
    m_layout->addWidget(m_restartSet);
    m_layout->addStretch(1);
    setWidget(m_content);
    m_uiInited = true;
    emit SigUIInited();
}

void OptimizationAdvanced::InitFieldStyle(QGridLayout *grid, QWidget *content)
{
    AdvancedLayout().StyleGrid(grid, content);
}

void OptimizationAdvanced::InitFieldSet(BorvFieldSet *set, QWidget *content)
{
    set->EnabledHfwSupport();
    InitFldset(set, content, true);
    connect(set, &BorvPanel::SigSizeChanged, this, &OptimizationAdvanced::SlotFieldSetSizeChanged);
}

BorvWrapLabel *OptimizationAdvanced::MakeWrapLabel(StrTable::StringID id, QWidget *content)
{
    return AdvancedLayout().MakeWrapLabel(id, content);
}

BorvWidgetCombo *OptimizationAdvanced::MakeChoice(QWidget *content)
{
    BorvWidgetCombo *choice = OptimizationPageLayout::MakeChoice(content);
    choice->setEnabled(false);
    return choice;
}

void OptimizationAdvanced::InitVideoOri()
{
    m_orientationSet = new BorvFieldSet(m_content);
    m_orientationSet->SetTitle(StrTable::LoadStr(StrTable::camera_cam_param_vdo_orientation));
    m_orientationContent = new QWidget(m_orientationSet->GetBodyWidget());
    auto *grid = new QGridLayout(m_orientationContent);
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
    InitFieldStyle(grid, m_orientationContent);
    InitFieldSet(m_orientationSet, m_orientationContent);
}

void OptimizationAdvanced::InitEnableForceRestartRow()
{
    m_scheduleRow = new QWidget(m_restartContent);
    m_scheduleLayout = new QHBoxLayout(m_scheduleRow);
    m_scheduleLayout->setContentsMargins(0, 0, 0, 0);
    m_schedule = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_cam_param_enable_force_restart), m_scheduleRow);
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
    m_restartRow = new QWidget(m_restartContent);
    m_restartRowLayout = new QHBoxLayout(m_restartRow);
    m_restartRowLayout->setContentsMargins(AdvancedGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_restartRowLayout->setSpacing(AdvancedGeo(SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_ICON_STATUS_SPACING));
    m_restartNow = new BorvButton(m_restartRow);
    m_restartNow->setText(StrTable::LoadStr(StrTable::camera_camera_restart_immediately));
    Skin *skin = GetSkinInstance();
    const QSize iconSize = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONADVANCEEDIT_SYNC_ICON_SIZE);
    m_busy = new QLabel(m_restartRow);
    m_busy->setFixedSize(iconSize);
    m_busyMovie = new QMovie(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONADVANCE_SYNC_NOW_SYNC_ICON_PATH),
                             QByteArray(), m_busy);
    m_busyMovie->setScaledSize(iconSize);
    m_busy->setMovie(m_busyMovie);
    m_done = new QWidget(m_restartRow);
    m_done->setFixedSize(iconSize);
    m_done->setAttribute(Qt::WA_StyledBackground, true);
    m_done->setStyleSheet(
        QStringLiteral("background-image: url(%1); background-position: center;")
            .arg(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONADVANCE_SYNC_NOW_SUCCESS_ICON_PATH)));
    m_restartRowLayout->addWidget(m_restartNow);
    m_restartRowLayout->addWidget(m_busy);
    m_restartRowLayout->addWidget(m_done);
    m_restartRowLayout->addStretch(1);
    m_busy->hide();
    m_done->hide();
    connect(m_restartNow, &QAbstractButton::clicked, this, &OptimizationAdvanced::SlotForceRestart);
}

void OptimizationAdvanced::InitForceRestart()
{
    m_restartSet = new BorvFieldSet(m_content);
    m_restartSet->SetTitle(StrTable::LoadStr(StrTable::camera_camera_force_restart));
    m_restartContent = new QWidget(m_restartSet->GetBodyWidget());
    m_restartGrid = new QGridLayout(m_restartContent);
    InitEnableForceRestartRow();
    InitRestartNowRow();
    m_dayLabel = new BorvElideLabel(WithColon(StrTable::camera_cam_param_force_restart_day), m_restartContent);
    m_dayLabel->setObjectName(QStringLiteral("ScheduleRestart"));
    m_dayLabel->setContentsMargins(AdvancedGeo(SKIN_CAMERA::GENERAL_FIRST_LEVEL_LEFT_INDENT), 0, 0, 0);
    m_day = new BorvLineEdit(m_restartContent, VTYPE_NUMBER, false);
    m_day->SetKbdType(KBD_TYPE_DIGITS);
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
    InitFieldStyle(m_restartGrid, m_restartContent);
    auto *disconnectRow = new QHBoxLayout;
    disconnectRow->setContentsMargins(0, 0, 0, 0);
    disconnectRow->addWidget(m_disconnect);
    disconnectRow->addWidget(m_disconnectInfo);
    disconnectRow->addStretch(1);
    m_restartGrid->addWidget(m_scheduleRow, 0, 0, 1, -1);
    m_restartGrid->addWidget(m_dayLabel, 1, 0);
    m_restartGrid->addWidget(m_day, 1, 1);
    m_restartGrid->addWidget(m_timeLabel, 2, 0);
    m_restartGrid->addWidget(m_time, 2, 1);
    m_restartGrid->addLayout(disconnectRow, 3, 0, 1, -1);
    m_restartGrid->addWidget(m_intervalLabel, 4, 0);
    m_restartGrid->addWidget(m_interval, 4, 1);
    m_restartGrid->addWidget(m_restartRow, 5, 0, 1, -1);
    InitFieldSet(m_restartSet, m_restartContent);
    connect(m_day, &QLineEdit::textChanged, this, &OptimizationAdvanced::SlotTextChanged);
    connect(m_disconnect, &QAbstractButton::toggled, this, &OptimizationAdvanced::SlotDisconnectToggled);
}

void OptimizationAdvanced::SlotFieldSetSizeChanged()
{
    if (m_restartContent)
        m_restartContent->adjustSize();
}

void OptimizationAdvanced::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}

// ---- Editor indices --------------------------------------------------------------------------

QWidget *OptimizationAdvanced::Editor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited)
        return nullptr;
    switch (index) {
        case EDITOR_IDX_MIRROR_LABEL:
            return m_mirrorLabel;
        case EDITOR_IDX_FLIP_LABEL:
            return m_flipLabel;
        case EDITOR_IDX_ROTATE_LABEL:
            return m_rotationLabel;
        case EDITOR_IDX_MIRROR:
            return m_mirror;
        case EDITOR_IDX_FLIP:
            return m_flip;
        case EDITOR_IDX_ROTATE:
            return m_rotation;
        case EDITOR_IDX_FORCE_RESTART_GROUP:
            return m_restartSet;
        case EDITOR_IDX_FORCE_RESTART_ENABLE:
            return m_schedule;
        case EDITOR_IDX_FORCE_RESTART_DAYS:
            return m_day;
        case EDITOR_IDX_FORCE_RESTART_TIME:
            return m_time;
        case EDITOR_IDX_RESTART_NOW:
            return m_restartNow;
        case EDITOR_IDX_RESTART_ON_DISCONNECT:
            return m_disconnect;
        case EDITOR_IDX_DISCONNECT_INTERVAL:
            return m_interval;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
            return nullptr;
    }
}

void OptimizationAdvanced::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    switch (index) {
        case EDITOR_IDX_MIRROR_LABEL:
        case EDITOR_IDX_MIRROR:
            m_mirrorLabel->setVisible(visible);
            m_mirror->setVisible(visible);
            return;
        case EDITOR_IDX_FLIP_LABEL:
        case EDITOR_IDX_FLIP:
            m_flipLabel->setVisible(visible);
            m_flip->setVisible(visible);
            return;
        case EDITOR_IDX_ROTATE_LABEL:
        case EDITOR_IDX_ROTATE:
            m_rotationLabel->setVisible(visible);
            m_rotation->setVisible(visible);
            return;
        case EDITOR_IDX_FORCE_RESTART_GROUP:
            m_restartSet->setVisible(visible);
            return;
        case EDITOR_IDX_FORCE_RESTART_ENABLE:
            m_schedule->setVisible(visible);
            return;
        case EDITOR_IDX_FORCE_RESTART_DAYS:
            m_dayLabel->setVisible(visible);
            m_day->setVisible(visible);
            return;
        case EDITOR_IDX_FORCE_RESTART_TIME:
            m_timeLabel->setVisible(visible);
            m_time->setVisible(visible);
            return;
        case EDITOR_IDX_RESTART_NOW:
            m_restartRow->setVisible(visible);
            return;
        case EDITOR_IDX_RESTART_ON_DISCONNECT:
            m_disconnect->setVisible(visible);
            return;
        case EDITOR_IDX_DISCONNECT_INTERVAL:
            m_intervalLabel->setVisible(visible);
            m_interval->setVisible(visible);
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
            return;
    }
}

// ---- State -----------------------------------------------------------------------------------

QString OptimizationAdvanced::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("optimization_advanced"));
}

QString OptimizationAdvanced::ChoiceValue(const BorvWidgetCombo *combo)
{
    const QVariant value = combo->GetCurrentData();
    return value.isValid() ? value.toString() : QString();
}

void OptimizationAdvanced::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state.insert(kStateMirror, ChoiceValue(m_mirror));
    state.insert(kStateFlip, ChoiceValue(m_flip));
    state.insert(kStateRotation, ChoiceValue(m_rotation));
    state.insert(kStateRestartOn, m_schedule->isChecked());
    state.insert(kStateDay, m_day->text());
    state.insert(kStateLastRestart, ServerClock::MakeDateTime(m_today(), m_time->Export()));
    state.insert(kStateInterval, m_disconnect->isChecked() ? m_interval->text().toInt() : 0);
}

void OptimizationAdvanced::SaveOriginalState()
{
    if (!m_uiInited)
        return;
    m_choiceTexts.Record();
    SaveCurrentState();
    BorvStateSaver::SaveOriginalState();
    if (IsDirty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Dirty is true right after data initialized");
}

QHash<QString, QVariant> OptimizationAdvanced::ExportState()
{
    InitUI();
    QHash<QString, QVariant> state = BorvStateSaver::ExportState();
    using Texts = OptimizationChoiceTexts;
    const std::pair<const QString *, Texts::Field> choices[] = {
        {&kStateMirror, Texts::MIRROR}, {&kStateFlip, Texts::FLIP}, {&kStateRotation, Texts::ROTATION}};
    for (const auto &choice : choices)
        state.insert(*choice.first, m_choiceTexts.ToCurrent(choice.second, state.value(*choice.first).toString()));
    return state;
}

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

bool OptimizationAdvanced::IsDirty()
{
    if (!m_uiInited)
        return false;
    SaveCurrentState();
    bool dirty = IsVideoOriDirty();
    dirty |= CompareState<bool>(kStateRestartOn);
    if (GetCurrentState().value(kStateRestartOn).toBool()) {
        dirty |= CompareState<QString>(kStateDay);
        dirty |= CompareState<QDateTime>(kStateLastRestart);
    }
    dirty |= CompareState<int>(kStateInterval);
    return dirty;
}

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
    if (!m_uiInited)
        return false;
    return !IsLegal();
}

void OptimizationAdvanced::Reset()
{
    if (!m_uiInited)
        return;
    if (m_restartReqId > 0) {
        AbortReq(m_restartReqId);
        m_restartReqId = 0;
    }
    if (m_cameraEdit) {
        m_cameraEdit->ClearCommands();
        m_cameraEdit->AddCommand(new CmdForceRestartClear);
        m_cameraEdit->AddCommand(new CmdForceRestartSelect);
        m_cameraEdit->AddCommand(new CmdForceRestartShow);
        m_cameraEdit->ExecuteAll();
    }
    m_restartSet->SetCollapse(false, true);
}

void OptimizationAdvanced::Revert(const CAMERA_EDITOR_IDX &index)
{
    if (!m_uiInited)
        return;
    const QHash<QString, QVariant> current = GetCurrentState();
    QString day = current.value(kStateDay).toString();
    if (day == kDash)
        day = QStringLiteral("1");
    QString interval = current.value(kStateInterval).toString();
    if (interval == QLatin1String("0"))
        interval = QStringLiteral("1");
    if (index == EDITOR_IDX_FORCE_RESTART_DAYS)
        m_day->setText(day);
    else if (index == EDITOR_IDX_FORCE_RESTART_TIME)
        m_time->ImportLocalTime(current.value(kStateLastRestart).toDateTime().toTimeZone(ServerClock::Zone()).time());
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
    SaveCurrentState();
    m_day->setText(kDash);
    m_time->ShowDisabledText();
}

void OptimizationAdvanced::SlotDisconnectToggled(bool checked)
{
    m_interval->setEnabled(checked);
    if (checked)
        Revert(EDITOR_IDX_DISCONNECT_INTERVAL);
    else
        m_interval->setText(kDash);
}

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
    m_restartNow->setEnabled(false);
    m_done->hide();
    m_busy->show();
    m_busyMovie->start();
    CameraCapInfo *cap = m_cameraEdit ? m_cameraEdit->GetCapInfo() : nullptr;
    const CamOptimizationCap *optimization = cap ? cap->GetCamOptimizationCap() : nullptr;
    const int camId = m_cameraEdit ? m_cameraEdit->GetCamId() : 0;
    Json::Value params(Json::objectValue);
    params["cameraId"] = camId;
    params["forceRestartTime"] = optimization ? optimization->forceRestartTime : 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Force restart, params = [%s]", VTRYJson::Write(params).c_str());
    CamInfo *camInfo = m_cameraEdit ? m_cameraEdit->GetCamInfo() : nullptr;
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Restart of camera '%s' (id %d) asked by '%s'",
             qUtf8Printable(camInfo ? camInfo->GetCamDeviceInfo().name : QString()), camId,
             qUtf8Printable(global ? global->GetUserName() : QString()));
    if (m_restartReqId > 0) {
        AbortReq(m_restartReqId);
        m_restartReqId = 0;
    }
    m_restartReqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("ForceRestartCam"), 8, 0, params,
                                QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<OptimizationAdvanced>(
                                    this, &OptimizationAdvanced::ForceRestartCallback)));
}

void OptimizationAdvanced::ForceRestartCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_restartReqId = 0;
    if (!m_uiInited)
        return;
    m_busy->hide();
    m_busyMovie->stop();
    m_restartNow->setEnabled(true);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Force restart callback, success = '%d'", ok ? 1 : 0);
    if (ok) {
        m_done->show();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}
