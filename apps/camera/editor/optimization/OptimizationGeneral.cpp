#include "apps/camera/editor/optimization/OptimizationGeneral.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/editor/optimization/OptimizationPageLayout.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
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
#include "widget/window/BorvMsgWidget.h"

namespace OptimizationGeneralFile {

// Where a check box's words begin, right of its mark, as its style lays it out.
int CheckTextLeft(QCheckBox *check)
{
    check->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).left();
}

// This page's label, field and space proportions.
const OptimizationPageLayout &GeneralLayout()
{
    static const OptimizationPageLayout layout(SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_GRID_LABEL_STRETCH,
                                               SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_GRID_EDIT_STRETCH,
                                               SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_GRID_SPACE_STRETCH);
    return layout;
}

int GeneralGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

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
    explicit GeneralBlock(QObject *object) : m_object(object), m_was(object->blockSignals(true)) {}
    ~GeneralBlock() { m_object->blockSignals(m_was); }
    GeneralBlock(const GeneralBlock &) = delete;
    GeneralBlock &operator=(const GeneralBlock &) = delete;

private:
    QObject *m_object;
    bool m_was;
};

}  // namespace OptimizationGeneralFile

using namespace OptimizationGeneralFile;

OptimizationGeneral::OptimizationGeneral(QWidget *parent)
    : BorvScrollArea(parent, true), m_today([] { return ServerClock::Today(); })
{
    setWidgetResizable(true);
}

// ---- Building --------------------------------------------------------------------------------

void OptimizationGeneral::InitUI()
{
    if (m_uiInited)
        return;
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    m_layout->setSpacing(GeneralGeo(SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    // The day range, format, position and force-sync rows are indented one level, the execute
    // time two, by margins: a style sheet of the page's own would re-style every field it holds
    // (more than half of the page's build time).
    InitTimeSync();
    InitOsd();
    InitExpMode();
    m_layout->addWidget(m_timeSyncSet);
    m_layout->addWidget(m_osdSet);
    m_layout->addWidget(m_expoSet);
    m_layout->addStretch(1);
    setWidget(m_content);
    m_uiInited = true;
    emit SigUIInited();
}

QWidget *OptimizationGeneral::InitSection(BorvFieldSet *&set, QWidget *&body, QGridLayout *&grid,
                                          StrTable::StringID title)
{
    set = new BorvFieldSet(m_content);
    set->SetTitle(StrTable::LoadStr(title));
    body = new QWidget(set->GetBodyWidget());
    grid = new QGridLayout(body);
    InitFieldStyle(grid, body);
    return body;
}

void OptimizationGeneral::InitFieldStyle(QGridLayout *grid, QWidget *body)
{
    GeneralLayout().StyleGrid(grid, body);
}

void OptimizationGeneral::InitFieldSet(BorvFieldSet *set, QWidget *body)
{
    set->EnabledHfwSupport();
    InitFldset(set, body, true);
    connect(set, &BorvPanel::SigSizeChanged, this, &OptimizationGeneral::SlotFieldSetSizeChanged);
}

BorvWrapLabel *OptimizationGeneral::MakeWrapLabel(StrTable::StringID id, QWidget *body)
{
    return GeneralLayout().MakeWrapLabel(id, body);
}

BorvWidgetCombo *OptimizationGeneral::MakeChoice(QWidget *body)
{
    BorvWidgetCombo *choice = OptimizationPageLayout::MakeChoice(body);
    return choice;
}

void OptimizationGeneral::InitTimeSync()
{
    QWidget *body = InitSection(m_timeSyncSet, m_timeSyncBody, m_timeSyncGrid, StrTable::camera_cam_param_time_sync);
    m_ntpLabel = MakeWrapLabel(StrTable::camera_cam_param_time_server, body);
    m_ntpSource = MakeChoice(body);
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
    InitSyncNowRow(body);
    m_timeSyncGrid->addWidget(m_syncNowRow, 3, 0, 1, -1);
    InitFieldSet(m_timeSyncSet, body);
    connect(m_syncNow, &QAbstractButton::clicked, this, &OptimizationGeneral::SlotSyncTime);
    connect(m_ntpSource, &BorvWidgetCombo::SigSelectionChanged, this, &OptimizationGeneral::SlotNtpSourceChanged);
    connect(m_forceSync, &QAbstractButton::toggled, this, &OptimizationGeneral::SlotForceSyncChecked);
    connect(m_syncPeriod, &SyncTimeComboBox::SigHourChange, this, &OptimizationGeneral::SlotHourChange);
}

void OptimizationGeneral::InitSyncNowRow(QWidget *body)
{
    m_syncNowRow = new QWidget(body);
    m_syncNowLayout = new QHBoxLayout(m_syncNowRow);
    m_syncNowLayout->setContentsMargins(GeneralGeo(SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_SYNC_NOW_ROW_INDENT), 0, 0, 0);
    m_syncNowLayout->setSpacing(0);
    m_syncNow = new BorvButton(m_syncNowRow);
    m_syncNow->setText(StrTable::LoadStr(StrTable::camera_update_now));
    m_syncBusy = new QLabel(m_syncNowRow);
    m_syncBusy->setFixedSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_SYNC_NOW_SYNC_ICON_SIZE));
    m_syncMovie = new QMovie(
        GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONGENERAL_SYNC_NOW_SYNC_ICON_PATH),
        QByteArray(), m_syncBusy);
    m_syncMovie->setScaledSize(m_syncBusy->size());
    m_syncBusy->setMovie(m_syncMovie);
    m_syncResult = new QLabel(m_syncNowRow);
    m_syncResult->setTextFormat(Qt::RichText);
    m_syncNowLayout->addWidget(m_syncNow);
    m_syncNowLayout->addSpacing(GeneralGeo(SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_ICON_STATUS_SPACING));
    m_syncNowLayout->addWidget(m_syncBusy);
    m_syncNowLayout->addWidget(m_syncResult);
    m_syncNowLayout->addStretch(1);
    m_syncBusy->hide();
    m_syncResult->hide();
    m_syncNowRow->hide();
}

void OptimizationGeneral::InitOsd()
{
    QWidget *body = InitSection(m_osdSet, m_osdBody, m_osdGrid, StrTable::camera_cam_param_osd_overlap);
    m_timeStampLabel = MakeWrapLabel(StrTable::camera_cam_param_time_stamp, body);
    m_timeStamp = MakeChoice(body);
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
    m_formatBtn->setEnabled(false);
    m_position->setEnabled(false);
    InitFieldSet(m_osdSet, body);
    connect(m_timeStamp, &BorvWidgetCombo::SigSelectionChanged, this, &OptimizationGeneral::SigTimeStampChanged);
}

void OptimizationGeneral::InitTimeComboBox(BorvComboBox *box)
{
    for (int hour = 0; hour < 24; ++hour)
        box->addItem(QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(0, 2, 10, QLatin1Char('0')));
}

void OptimizationGeneral::InitExpMode()
{
    QWidget *body = InitSection(m_expoSet, m_expoBody, m_expoGrid, StrTable::camera_cam_param_exposure_mode);
    m_expoCtrlLabel = MakeWrapLabel(StrTable::camera_cam_param_exposure_control, body);
    m_expoCtrl = MakeChoice(body);
    m_dayNightLabel = MakeWrapLabel(StrTable::camera_cam_param_day_night_mode, body);
    m_dayNight = MakeChoice(body);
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
    m_dayFrom->SelectByText(QStringLiteral("08:00"), -1);
    m_dayTo->SelectByText(QStringLiteral("18:00"), -1);
    m_expoGrid->addWidget(m_expoCtrlLabel, 0, 0);
    m_expoGrid->addWidget(m_expoCtrl, 0, 1);
    m_expoGrid->addWidget(m_dayNightLabel, 1, 0);
    m_expoGrid->addWidget(m_dayNight, 1, 1);
    m_expoGrid->addWidget(m_dayRangeLabel, 2, 0);
    m_expoGrid->addWidget(m_dayRange, 2, 1);
    m_expoGrid->addWidget(m_dayRangeInfo, 2, 2, Qt::AlignLeft);
    for (QWidget *field : {static_cast<QWidget *>(m_expoCtrl), static_cast<QWidget *>(m_dayNight),
                           static_cast<QWidget *>(m_dayFrom), static_cast<QWidget *>(m_dayTo)})
        field->setEnabled(false);
    m_dayRangeLabel->hide();
    m_dayRange->hide();
    m_dayRangeInfo->hide();
    InitFieldSet(m_expoSet, body);
    connect(m_dayNight, &BorvWidgetCombo::SigSelectionChanged, this, &OptimizationGeneral::SlotDayNightModeChanged);
}

void OptimizationGeneral::SlotFieldSetSizeChanged()
{
    if (m_content)
        m_content->adjustSize();
}

void OptimizationGeneral::showEvent(QShowEvent *event)
{
    // The scroll area's own show handling is left out: the page builds first.
    Q_UNUSED(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}

// ---- Editor indices --------------------------------------------------------------------------

QWidget *OptimizationGeneral::Editor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited)
        return nullptr;
    switch (index) {
        case EDITOR_IDX_TIME_SYNC_LABEL:
            return m_ntpLabel;
        case EDITOR_IDX_NTP_SERVER:
            return m_ntpSource;
        case EDITOR_IDX_FORCE_SYNC_ENABLE:
            return m_forceSync;
        case EDITOR_IDX_FORCE_SYNC_INTERVAL:
            return m_syncPeriod;
        case EDITOR_IDX_FORCE_SYNC_TIME:
            return m_execTime;
        case EDITOR_IDX_SYNC_NOW:
            return m_syncNow;
        case EDITOR_IDX_EXPO_CTRL_LABEL:
            return m_expoCtrlLabel;
        case EDITOR_IDX_EXPO_CTRL:
            return m_expoCtrl;
        case EDITOR_IDX_EXPO_MODE_LABEL:
            return m_dayNightLabel;
        case EDITOR_IDX_EXPO_MODE:
            return m_dayNight;
        case EDITOR_IDX_EXPO_TIME_FROM:
            return m_dayFrom;
        case EDITOR_IDX_EXPO_TIME_TO:
            return m_dayTo;
        case EDITOR_IDX_OSD_TIMESTAMP_LABEL:
            return m_timeStampLabel;
        case EDITOR_IDX_OSD_TIMESTAMP:
            return m_timeStamp;
        case EDITOR_IDX_OSD_FORMAT:
            return m_formatMenu;
        case EDITOR_IDX_OSD_POSITION:
            return m_position;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled editor index %d", static_cast<int>(index));
            return nullptr;
    }
}

void OptimizationGeneral::RefitSection(BorvFieldSet *set, QWidget *body)
{
    body->adjustSize();
    set->adjustSize();
}

void OptimizationGeneral::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    switch (index) {
        case EDITOR_IDX_TIME_SYNC_LABEL:
        case EDITOR_IDX_NTP_SERVER:
            m_ntpLabel->setVisible(visible);
            m_ntpSource->setVisible(visible);
            return;
        case EDITOR_IDX_FORCE_SYNC_ENABLE:
        case EDITOR_IDX_FORCE_SYNC_INTERVAL:
            m_forceSync->setVisible(visible);
            m_syncPeriod->setVisible(visible);
            m_forceSyncInfo->setVisible(visible);
            break;
        case EDITOR_IDX_FORCE_SYNC_TIME:
            m_execTimeLabel->setVisible(visible);
            m_execTime->setVisible(visible);
            break;
        case EDITOR_IDX_SYNC_NOW:
            m_syncNowRow->setVisible(visible);
            break;
        case EDITOR_IDX_EXPO_CTRL_LABEL:
        case EDITOR_IDX_EXPO_CTRL:
            m_expoCtrlLabel->setVisible(visible);
            m_expoCtrl->setVisible(visible);
            return;
        case EDITOR_IDX_EXPO_MODE_LABEL:
        case EDITOR_IDX_EXPO_MODE:
            m_dayNightLabel->setVisible(visible);
            m_dayNight->setVisible(visible);
            RefitSection(m_expoSet, m_expoBody);
            return;
        case EDITOR_IDX_EXPO_TIME_FROM:
        case EDITOR_IDX_EXPO_TIME_TO:
            m_dayRangeLabel->setVisible(visible);
            m_dayRange->setVisible(visible);
            m_dayRangeInfo->setVisible(visible);
            RefitSection(m_expoSet, m_expoBody);
            return;
        case EDITOR_IDX_OSD_TIMESTAMP_LABEL:
        case EDITOR_IDX_OSD_TIMESTAMP:
            m_timeStampLabel->setVisible(visible);
            m_timeStamp->setVisible(visible);
            return;
        case EDITOR_IDX_OSD_FORMAT:
            m_formatLabel->setVisible(visible);
            m_formatBtn->setVisible(visible);
            return;
        case EDITOR_IDX_OSD_POSITION:
            m_positionLabel->setVisible(visible);
            m_position->setVisible(visible);
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled editor index %d", static_cast<int>(index));
            return;
    }
    RefitSection(m_timeSyncSet, m_timeSyncBody);
}

// ---- State -----------------------------------------------------------------------------------

QString OptimizationGeneral::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("optimization_normal"));
}

void OptimizationGeneral::Reset()
{
    if (!m_uiInited)
        return;
    for (BorvFieldSet *set : {m_timeSyncSet, m_osdSet, m_expoSet})
        set->SetCollapse(false, true);
}

QString OptimizationGeneral::ChoiceValue(const BorvWidgetCombo *combo)
{
    // The entry's value, as the commands added it: the shown text may be elided to the width.
    const QVariant value = combo->GetCurrentData();
    return value.isValid() ? value.toString() : QString();
}

void OptimizationGeneral::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state.insert(kStateNtp, ChoiceValue(m_ntpSource));
    state.insert(kStateSyncOn, m_forceSync->isChecked());
    state.insert(kStatePeriod, QString::number(m_syncPeriod->GetHours()));
    state.insert(kStateLastSync, ServerClock::MakeDateTime(m_today(), m_execTime->Export()));
    state.insert(kStateTimeStamp, ChoiceValue(m_timeStamp));
    state.insert(kStateFormat, m_formatMenu->Export());
    state.insert(kStatePosition, m_position->currentText());
    state.insert(kStateExpoCtrl, ChoiceValue(m_expoCtrl));
    state.insert(kStateExpoMode, ChoiceValue(m_dayNight));
    state.insert(kStateFrom, m_dayFrom->currentText());
    state.insert(kStateTo, m_dayTo->currentText());
}

void OptimizationGeneral::SaveOriginalState()
{
    // The fill ran in the current language: its choice texts are those of now.
    m_choiceTexts.Record();
    SaveCurrentState();
    BorvStateSaver::SaveOriginalState();
    if (IsDirty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "is dirty is true right after data initialized");
}

QHash<QString, QVariant> OptimizationGeneral::ExportState()
{
    InitUI();
    QHash<QString, QVariant> state = BorvStateSaver::ExportState();
    using Texts = OptimizationChoiceTexts;
    const std::pair<const QString *, Texts::Field> choices[] = {
        {&kStateNtp, Texts::NTP_SERVER},         {&kStateTimeStamp, Texts::TIME_STAMP},
        {&kStatePosition, Texts::OSD_POSITION}, {&kStateExpoCtrl, Texts::EXPO_CTRL},
        {&kStateExpoMode, Texts::EXPO_MODE},
    };
    for (const auto &choice : choices)
        state.insert(*choice.first, m_choiceTexts.ToCurrent(choice.second, state.value(*choice.first).toString()));
    return state;
}

bool OptimizationGeneral::IsTimeSyncDirty()
{
    if (!m_ntpLabel->isEnabled())
        return false;
    bool dirty = CompareState<QString>(kStateNtp);
    if (m_forceSync->isHidden())
        return dirty;
    dirty |= CompareState<bool>(kStateSyncOn);
    if (!m_forceSync->isChecked())
        return dirty;
    dirty |= CompareState<QString>(kStatePeriod);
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
    if (m_position->isEnabled())
        dirty |= CompareState<QString>(kStatePosition);
    return dirty;
}

bool OptimizationGeneral::IsExposureDirty()
{
    bool dirty = false;
    if (m_expoCtrlLabel->isEnabled())
        dirty |= CompareState<QString>(kStateExpoCtrl);
    if (!m_dayNightLabel->isEnabled())
        return dirty;
    dirty |= CompareState<QString>(kStateExpoMode);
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
    const QHash<QString, QVariant> current = GetCurrentState();
    if (index == EDITOR_IDX_FORCE_SYNC_INTERVAL)
        m_syncPeriod->SetHours(current.value(kStatePeriod).toString().toInt());
    else if (index == EDITOR_IDX_FORCE_SYNC_TIME)
        m_execTime->ImportLocalTime(current.value(kStateLastSync).toDateTime().time());
}

// ---- Interplay -------------------------------------------------------------------------------

void OptimizationGeneral::RunCommands(const QList<AbstractCamEditCmd *> &commands)
{
    if (!m_cameraEdit) {
        qDeleteAll(commands);
        return;
    }
    m_cameraEdit->ClearCommands();
    for (AbstractCamEditCmd *command : commands)
        m_cameraEdit->AddCommand(command);
    m_cameraEdit->ExecuteAll();
}

void OptimizationGeneral::SlotDayNightModeChanged()
{
    RunCommands({new CmdExpoModeEnable, new CmdExpoModeShow});
}

void OptimizationGeneral::SlotNtpSourceChanged()
{
    CameraCapInfo *cap = m_cameraEdit ? m_cameraEdit->GetCapInfo() : nullptr;
    const CamOptimizationCap *optimization = cap ? cap->GetCamOptimizationCap() : nullptr;
    if (optimization && optimization->forceSyncTimeCap)
        RunCommands({new CmdTimeSyncShow});
}

void OptimizationGeneral::SlotHourChange()
{
    RunCommands({new CmdTimeSyncShow});
}

void OptimizationGeneral::SlotForceSyncChecked(bool blChecked)
{
    m_syncPeriod->setEnabled(blChecked);
    m_execTime->setEnabled(blChecked);
    if (blChecked) {
        Revert(EDITOR_IDX_FORCE_SYNC_INTERVAL);
        Revert(EDITOR_IDX_FORCE_SYNC_TIME);
        return;
    }
    // Kept for a later re-check, then blanked.
    SaveCurrentState();
    GeneralBlock periodBlock(m_syncPeriod);
    GeneralBlock timeBlock(m_execTime);
    m_syncPeriod->ShowDisabledText();
    m_execTime->ShowDisabledText();
}

void OptimizationGeneral::SlotSyncTime()
{
    m_syncNow->setEnabled(false);
    m_syncResult->hide();
    m_syncResult->clear();
    m_syncBusy->show();
    m_syncMovie->start();
    const int crvId = m_cameraEdit ? m_cameraEdit->GetCrvId() : 0;
    const int camId = m_cameraEdit ? m_cameraEdit->GetCamId() : 0;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    Json::Value params(Json::objectValue);
    params["cameraId"] = sources ? sources->GetCamIdOnRec(crvId, camId) : camId;
    params["dateFmt"] = DateTimeFormatter::GetCrvmDateFotmat().toStdString();
    params["timeFmt"] = DateTimeFormatter::GetCrvmTimeSecFotmat().toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send sync time web api, params = '%s'",
             VTRYJson::Write(params).c_str());
    if (m_syncReqId > 0) {
        AbortReq(m_syncReqId);
        m_syncReqId = 0;
    }
    m_syncReqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("ForceSyncTime"), 8, crvId, params,
                             QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<OptimizationGeneral>(
                                 this, &OptimizationGeneral::SyncTimeCallback)),
                             QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

QString OptimizationGeneral::ReadSetTime(const Json::Value &data)
{
    return QString::fromStdString(JsonIn(data, "settedTime", ""));
}

void OptimizationGeneral::SyncTimeCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sync time callback, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::WriteRedacted(data).c_str());
    m_syncReqId = 0;
    if (!m_uiInited)
        return;
    m_syncBusy->hide();
    m_syncMovie->stop();
    m_syncNow->setEnabled(true);
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const QString color =
        GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONGENERALEDIT_SYNC_NOW_LABEL_COLOR).name();
    // The server's text shown as text, never as mark-up.
    m_syncResult->setText(QStringLiteral("<font color = %1>%2</font>").arg(color, ReadSetTime(data).toHtmlEscaped()));
    if (!m_syncNow->isHidden())
        m_syncResult->show();
}
