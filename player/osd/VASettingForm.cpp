#include "player/osd/VASettingForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/osd/VAParamFieldSet.h"
#include "player/osd/VASettingRules.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/panel/BorvPanelGroup.h"

namespace VASettingFormFile {

constexpr int kLabelRowHeight = 24;
constexpr int kRowSpacing = 12;

enum BasicRow : int
{
    kRowRegionType = 0,
    kRowRegionCount,
    kRowRegionMode,
    kRowPeopleMode,
    kRowReset,
    kRowFenceDir,
    kRowDisplay,
    kRowStream,
};

int ComboInt(const BorvComboBox *combo, int none = 0)
{
    const QVariant data = combo->GetCurrentData(QVariant());
    return data.isValid() ? data.toInt() : none;
}

QString LinkTip(const QString &text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<a>%1</a>").arg(text);
}

QString ProfileName(int profile)
{
    switch (profile) {
    case 0:
        return StrTable::LoadStr(StrTable::camera_profile_high_quality);
    case 1:
        return StrTable::LoadStr(StrTable::camera_profile_balanced);
    case 2:
        return StrTable::LoadStr(StrTable::camera_profile_low_bandwidth);
    default:
        return QString();
    }
}

}  // namespace VASettingFormFile

VASettingForm::VASettingForm(QWidget *parent, bool inSimulator) : QWidget(parent), m_inSimulator(inSimulator)
{
    InitUi();
    RetranslateUi();
    InitSignal();
    InitOption();
    InitRevertableGroup();
    m_panelGroup = new BorvPanelGroup(this);
    for (BorvPanel *panel : std::initializer_list<BorvPanel *>{m_basic, m_param1, m_param2, m_simulator}) {
        m_panelGroup->AddPanel(panel);
    }
    if (m_inSimulator) {
        m_simulator->hide();
    }
}

QWidget *VASettingForm::AddBasicRow(QWidget *body, BorvElideLabel **label, BorvInfoIcon **icon)
{
    auto *row = new QWidget(body);
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    *label = new BorvElideLabel(row);
    (*label)->setFixedHeight(VASettingFormFile::kLabelRowHeight);
    if (icon) {
        auto *line = new QHBoxLayout();
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        *icon = new BorvInfoIcon(row);
        line->addWidget(*label);
        line->addWidget(*icon);
        line->addStretch(1);
        rowLayout->addLayout(line);
    } else {
        rowLayout->addWidget(*label);
    }
    body->layout()->addWidget(row);
    m_basicRows.append(row);
    return row;
}

void VASettingForm::InitUi()
{
    using namespace VASettingFormFile;
    m_basic = new BorvFieldSet(this);
    m_basic->SetAnimationEnabled(false);
    auto *body = new QWidget(m_basic->GetBodyWidget());
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 8, 8, 8);
    bodyLayout->setSpacing(kRowSpacing);

    QWidget *row = AddBasicRow(body, &m_regionTypeLbl, &m_regionTypeInfo);
    m_regionTypeCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_regionTypeCmb);
    row = AddBasicRow(body, &m_regionCountLbl, nullptr);
    m_regionCountCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_regionCountCmb);
    row = AddBasicRow(body, &m_regionModeLbl, &m_regionModeInfo);
    m_regionModeCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_regionModeCmb);
    row = AddBasicRow(body, &m_peopleModeLbl, nullptr);
    m_peopleModeCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_peopleModeCmb);

    row = AddBasicRow(body, &m_resetLbl, nullptr);
    auto *resetLayout = static_cast<QVBoxLayout *>(row->layout());
    m_periodCmb = new BorvComboBox(row);
    m_monthDayCmb = new BorvComboBox(row);
    m_weekDayCmb = new BorvComboBox(row);
    m_hourCmb = new BorvComboBox(row);
    m_minuteCmb = new BorvComboBox(row);
    m_colonLbl = new BorvElideLabel(row);
    auto *stack = new QVBoxLayout();
    stack->setSpacing(4);
    stack->addWidget(m_periodCmb);
    stack->addWidget(m_monthDayCmb);
    stack->addWidget(m_weekDayCmb);
    auto *time = new QHBoxLayout();
    time->setSpacing(6);
    time->addWidget(m_hourCmb, 1);
    time->addWidget(m_colonLbl);
    time->addWidget(m_minuteCmb, 1);
    stack->addLayout(time);
    resetLayout->addLayout(stack);

    row = AddBasicRow(body, &m_fenceDirLbl, nullptr);
    m_fenceDirCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_fenceDirCmb);
    row = AddBasicRow(body, &m_displayLbl, nullptr);
    m_displayMsf = new BorvMultiSelectField(row);
    m_positionCmb = new BorvComboBox(row);
    auto *displayStack = new QVBoxLayout();
    displayStack->setSpacing(4);
    displayStack->addWidget(m_displayMsf);
    displayStack->addWidget(m_positionCmb);
    static_cast<QVBoxLayout *>(row->layout())->addLayout(displayStack);
    row = AddBasicRow(body, &m_streamLbl, &m_streamInfo);
    m_streamCmb = new BorvComboBox(row);
    row->layout()->addWidget(m_streamCmb);
    // Each row's label names its field, above it rather than beside it: a refusal names the
    // field by its label.
    m_regionTypeLbl->setBuddy(m_regionTypeCmb);
    m_regionCountLbl->setBuddy(m_regionCountCmb);
    m_regionModeLbl->setBuddy(m_regionModeCmb);
    m_peopleModeLbl->setBuddy(m_peopleModeCmb);
    m_resetLbl->setBuddy(m_periodCmb);
    m_fenceDirLbl->setBuddy(m_fenceDirCmb);
    m_displayLbl->setBuddy(m_displayMsf);
    m_streamLbl->setBuddy(m_streamCmb);
    bodyLayout->addStretch(1);
    InitFldset(m_basic, body, true);
    // Rows show and hide with the analyze type: the panel's height follows its content's size
    // hint, not the height all rows took when it was built (a blank band below the shown rows).
    m_basic->EnabledHfwSupport();

    m_param1 = new VAParamFieldSet(this, 1, m_inSimulator);
    m_param2 = new VAParamFieldSet(this, 2, m_inSimulator);
    m_param2->hide();

    m_simulator = new BorvFieldSet(this);
    m_simulator->SetAnimationEnabled(false);
    auto *simBody = new QWidget(m_simulator->GetBodyWidget());
    auto *grid = new QGridLayout(simBody);
    grid->setContentsMargins(10, 8, 8, 8);
    grid->setSpacing(8);
    m_simulatorDesc = new BorvElideLabel(simBody);
    m_simulatorDesc->setWordWrap(true);
    m_simulatorBtn = new BorvButton(simBody);
    grid->addWidget(m_simulatorDesc, 0, 0, 1, 2);
    grid->addWidget(m_simulatorBtn, 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    InitFldset(m_simulator, simBody, true);
    // The description wraps: the panel's height follows its width.
    m_simulator->EnabledHfwSupport();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::SETTINGS_SPACING));
    // The panels keep the height of their rows; the room left goes below them.
    for (QWidget *panel : std::initializer_list<QWidget *>{m_basic, m_param1, m_param2, m_simulator}) {
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        layout->addWidget(panel);
    }
    layout->addStretch(1);
    const int width = GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::SETTING_FORM_W);
    if (width > 0) {
        setFixedWidth(width);
    }
}

void VASettingForm::RetranslateUi()
{
    using namespace VASettingFormFile;
    m_basic->SetTitle(StrTable::LoadStr(StrTable::video_analytics_basic_setting));
    m_param1->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_parameter));
    m_param2->SetTitle(StrTable::LoadStr(StrTable::video_analytics_border_region));
    m_simulator->SetTitle(StrTable::LoadStr(StrTable::video_analytics_video_simulator));
    m_simulatorDesc->setText(StrTable::LoadStr(StrTable::video_analytics_video_simulator_desc));
    m_simulatorBtn->setText(StrTable::LoadStr(StrTable::video_analytics_open_simulator));
    m_regionTypeLbl->setText(StrTable::LoadStr(StrTable::video_analytics_region_type));
    m_regionTypeInfo->setToolTip(StrTable::LoadStr(StrTable::video_analytics_edit_region_tips));
    m_regionCountLbl->setText(StrTable::LoadStr(StrTable::video_analytics_region_count));
    m_regionModeLbl->setText(StrTable::LoadStr(StrTable::video_analytics_region_mode));
    m_regionModeInfo->setToolTip(StrTable::LoadStr(StrTable::video_analytics_md_region_cnt_tip));
    m_peopleModeLbl->setText(StrTable::LoadStr(StrTable::video_analytics_accumulative_mode));
    m_resetLbl->setText(StrTable::LoadStr(StrTable::video_analytics_reset_people_count));
    m_colonLbl->setText(QStringLiteral(":"));
    m_fenceDirLbl->setText(StrTable::LoadStr(StrTable::video_analytics_detection_direction));
    m_displayLbl->setText(StrTable::LoadStr(StrTable::video_analytics_display_information));
    m_streamLbl->setText(StrTable::LoadStr(StrTable::video_analytics_stream_profile));
    m_streamInfo->setToolTip(LinkTip(StrTable::LoadStr(m_inSimulator ? StrTable::video_analytics_simulator_stream_profile_hint
                                                                      : StrTable::video_analytics_stream_profile_tip)));
}

void VASettingForm::InitSignal()
{
    connect(m_regionTypeCmb, &QComboBox::currentTextChanged, this, [this]() {
        emit SigRegionTypeCmbChanged();
        UpdateRegionDisplay();
        UpdateParamDisplay();
    });
    connect(m_regionCountCmb, &QComboBox::currentTextChanged, this, [this]() {
        emit SigRegionCountCmbChanged();
        UpdateParamDisplay();
    });
    connect(m_regionModeCmb, &QComboBox::currentTextChanged, this, [this]() {
        emit SigRegionCountCmbChanged();
        m_regionModeInfo->setVisible(GetRegionMode() == 2);
        UpdateParamDisplay();
    });
    connect(m_peopleModeCmb, &QComboBox::currentTextChanged, this, [this]() {
        UpdateCrowdDetectionEnable();
        emit SigPeopleModeCmbChanged();
    });
    connect(m_periodCmb, &QComboBox::currentTextChanged, this, [this]() {
        const int period = VASettingFormFile::ComboInt(m_periodCmb);
        m_monthDayCmb->setVisible(period == 3);
        m_weekDayCmb->setVisible(period == 2);
    });
    connect(m_fenceDirCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VASettingForm::SigFenceDirCmbChanged);
    connect(m_displayMsf, &BorvMultiSelectField::SigActivated, this, &VASettingForm::SigDisplayInfoMsfChanged);
    connect(m_positionCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VASettingForm::SigPeopleDispPosChanged);
    connect(m_streamCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VASettingForm::SigStmProfileCmbChanged);
    connect(m_param1, &VAParamFieldSet::SigObjectSizeEditClicked, this, &VASettingForm::SigObjectSizeEditClicked);
    connect(m_param2, &VAParamFieldSet::SigObjectSizeEditClicked, this, &VASettingForm::SigObjectSizeEditClicked);
    connect(m_param2, &VAParamFieldSet::SigEnableIgnoreRainSnow, m_param1, &VAParamFieldSet::SetEnableIgnoreRainSnow);
    connect(m_param1, &VAParamFieldSet::SigEnableIgnoreRainSnow, m_param2, &VAParamFieldSet::SetEnableIgnoreRainSnow);
    connect(m_param2, &VAParamFieldSet::SigEnableTampering, m_param1, &VAParamFieldSet::SetEnableTampering);
    connect(m_param1, &VAParamFieldSet::SigEnableTampering, m_param2, &VAParamFieldSet::SetEnableTampering);
    connect(m_simulatorBtn, &QAbstractButton::clicked, this, &VASettingForm::SigOpenSimulator);
}

void VASettingForm::InitOption()
{
    QList<QObject *> blocked{m_regionTypeCmb, m_regionCountCmb, m_peopleModeCmb, m_periodCmb, m_monthDayCmb,
                             m_weekDayCmb,    m_hourCmb,        m_minuteCmb,     m_fenceDirCmb};
    BorvSignalBlocker blocker(blocked);
    m_regionTypeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_inclusive_region), int(VA_REGION_INCLUSIVE));
    m_regionTypeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_exclusive_region), int(VA_REGION_EXCLUSIVE));
    for (int count = 1; count <= 3; ++count) {
        m_regionCountCmb->addItem(QString::number(count), count);
    }
    m_regionModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_single_region), 1);
    m_regionModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_central_border_region), 2);
    m_peopleModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_enter_exit_people_number), 0);
    m_peopleModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_enter_people_number), 1);
    m_peopleModeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_exit_people_number), 2);
    m_periodCmb->addItem(StrTable::LoadStr(StrTable::edge_storage_daily), 1);
    m_periodCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_weekly), 2);
    m_periodCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_monthly), 3);
    for (const QPair<int, QString> &day : VAUtils::GetDayInMonthPair()) {
        m_monthDayCmb->addItem(day.second, day.first);
    }
    for (const QPair<int, QString> &day : VAUtils::GetDayInWeekPair()) {
        m_weekDayCmb->addItem(day.second, day.first);
    }
    for (int hour = 0; hour < 24; ++hour) {
        m_hourCmb->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')), hour);
    }
    for (int minute = 0; minute < 60; ++minute) {
        m_minuteCmb->addItem(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')), minute);
    }
    m_fenceDirCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_two_way), 3);
    m_fenceDirCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_one_way), 1);
    m_positionCmb->addItem(StrTable::LoadStr(StrTable::widget_dock_righttop), 0);
    m_positionCmb->addItem(StrTable::LoadStr(StrTable::widget_dock_rightbottom), 1);
    m_positionCmb->addItem(StrTable::LoadStr(StrTable::widget_dock_lefttop), 2);
    m_positionCmb->addItem(StrTable::LoadStr(StrTable::widget_dock_leftbottom), 3);
    m_streamCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_high_quality), 0);
    m_streamCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_balanced), 1);
    m_streamCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_low_bandwidth), 2);
    for (BorvComboBox *combo : {m_regionTypeCmb, m_regionCountCmb, m_regionModeCmb, m_periodCmb, m_peopleModeCmb,
                                m_fenceDirCmb, m_streamCmb}) {
        combo->ClearSelection();
    }
    m_displayMsf->AllowNoSelect(true);
}

void VASettingForm::InitRevertableGroup()
{
    AddRevertable(m_regionTypeCmb);
    AddRevertable(m_regionCountCmb);
    AddRevertable(m_regionModeCmb);
    AddRevertable(m_peopleModeCmb);
    AddRevertable(m_periodCmb);
    AddRevertable(m_monthDayCmb);
    AddRevertable(m_weekDayCmb);
    AddRevertable(m_hourCmb);
    AddRevertable(m_minuteCmb);
    AddRevertable(m_displayMsf);
    AddRevertable(m_positionCmb);
    AddRevertable(m_streamCmb);
    AddRevertable(m_param1);
    AddRevertable(m_param2);
}

int VASettingForm::GetRegionType() const
{
    return VASettingFormFile::ComboInt(m_regionTypeCmb);
}

int VASettingForm::GetRegionMode() const
{
    return VASettingFormFile::ComboInt(m_regionModeCmb);
}

int VASettingForm::GetRegionCount() const
{
    return VASettingFormFile::ComboInt(m_regionCountCmb);
}

int VASettingForm::GetRegionNumber() const
{
    return VASettingRules::RegionNumber(m_type, GetRegionType(), GetRegionMode(), GetRegionCount());
}

int VASettingForm::GetPeopleMode() const
{
    return VASettingFormFile::ComboInt(m_peopleModeCmb);
}

int VASettingForm::GetFenceDirection() const
{
    return VASettingFormFile::ComboInt(m_fenceDirCmb);
}

int VASettingForm::GetPeopleCountPos() const
{
    return VASettingFormFile::ComboInt(m_positionCmb);
}

int VASettingForm::GetCamStm() const
{
    return VASettingFormFile::ComboInt(m_streamCmb);
}

int VASettingForm::GetDisplayInfo() const
{
    return VAUtils::GetFlag<VA_DISPLAYINFOTYPE>(m_displayMsf->GetSelectedModes());
}

double VASettingForm::GetSmailObjectSizePercent(int idx) const
{
    return (idx == 1 ? m_param1 : m_param2)->GetSmailObjectSizePercent();
}

void VASettingForm::SetSmallObjectPercent(int idx, double percent)
{
    (idx == 1 ? m_param1 : m_param2)->SetSmallObjectPercent(percent);
}

void VASettingForm::SetAnalyzeType(IVA_ANALYZE_TYPE type, const QString &groupName, bool merged)
{
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Set type %d", type);
    m_type = type;
    m_merged = merged;
    m_param1->SetAnalyzeType(type, merged);
    m_param2->SetAnalyzeType(type, merged);
    ResetOption();
    UpdateVisible(groupName);
}

void VASettingForm::ResetOption()
{
    m_imported = Json::Value();
    m_importedShown = Json::Value();
    m_regionTypeCmb->SelectByData(int(VA_REGION_INCLUSIVE), -1);
    m_regionCountCmb->SelectByData(1, -1);
    m_regionModeCmb->SelectByData(1, -1);
    m_peopleModeCmb->SelectByData(0, -1);
    m_periodCmb->SelectByData(1, -1);
    m_fenceDirCmb->SelectByData(3, -1);
    m_displayMsf->Reset();
    m_positionCmb->SelectByData(0, -1);
    m_streamCmb->SelectByData(1, -1);
    m_param1->ResetOption();
    m_param2->ResetOption();
    SetPPLEditDisable();
    SetSteamDisableInSimulator();
}

void VASettingForm::UpdateVisible(const QString &groupName)
{
    using namespace VASettingFormFile;
    const bool people = VAUtils::IsPeopleCountingType(m_type);
    m_basicRows[kRowRegionType]->setVisible(m_type != IVA_TYPE_INTRUSION && !people);
    UpdateRegionDisplay();
    m_basicRows[kRowPeopleMode]->setVisible(people);
    m_positionCmb->setVisible(people);
    m_basicRows[kRowReset]->setVisible(people);
    m_basicRows[kRowFenceDir]->setVisible(m_type == IVA_TYPE_INTRUSION);
    m_displayMsf->ClearModes();
    m_displayMsf->MenuAddModeAll(StrTable::notification_show_all);
    m_displayMsf->MenuAddModeNone(StrTable::vtry_common_common_none);
    m_displayMsf->MenuAddSeparator();
    if (people) {
        for (const QPair<int, QString> &mode : VAUtils::GetTypeIdNamePairList<VA_DISPLAY_TYPE_PEOPLE>()) {
            m_displayMsf->MenuAddMode(mode.first, mode.second);
        }
        if (!groupName.isEmpty()) {
            m_displayMsf->MenuAddMode(
                VA_DISPLAYINFO_GROUP_COUNT,
                QStringLiteral("%1 - %2").arg(groupName, StrTable::LoadStr(StrTable::video_analytics_enter_exit_people_number)));
            m_displayMsf->MenuAddMode(
                VA_DISPLAYINFO_GROUP_STAYING,
                QStringLiteral("%1 - %2").arg(groupName, StrTable::LoadStr(StrTable::video_analytics_people_staying_count)));
        }
    } else if (m_type == IVA_TYPE_INTRUSION) {
        for (const QPair<int, QString> &mode : VAUtils::GetTypeIdNamePairList<VA_DISPLAY_TYPE_FENCE>()) {
            m_displayMsf->MenuAddMode(mode.first, mode.second);
        }
    } else {
        for (const QPair<int, QString> &mode : VAUtils::GetTypeIdNamePairList<VA_DISPLAY_TYPE_REGION>()) {
            m_displayMsf->MenuAddMode(mode.first, mode.second);
        }
    }
    m_displayMsf->Setup();
    m_displayMsf->SetMode(QList<int>());
    m_displayMsf->CommitChange();
    m_param1->UpdateVisible();
    m_param2->UpdateVisible();
}

void VASettingForm::UpdateRegionDisplay()
{
    using namespace VASettingFormFile;
    if (m_basicRows[kRowRegionType]->isHidden()) {
        m_basicRows[kRowRegionCount]->hide();
        m_basicRows[kRowRegionMode]->hide();
    } else if (m_type != IVA_TYPE_DEEP_MOTION) {
        m_basicRows[kRowRegionCount]->show();
        m_basicRows[kRowRegionMode]->hide();
    } else {
        m_basicRows[kRowRegionCount]->setVisible(GetRegionType() == VA_REGION_EXCLUSIVE);
        m_basicRows[kRowRegionMode]->setVisible(GetRegionType() == VA_REGION_INCLUSIVE);
    }
}

void VASettingForm::UpdateParamDisplay()
{
    ShowMultiRegionParam(VAUtils::IsMultiRegionParam(m_type, GetRegionType(), GetRegionMode()));
}

void VASettingForm::ShowMultiRegionParam(bool show)
{
    if (show) {
        m_param1->SetTitle(StrTable::LoadStr(StrTable::video_analytics_central_region));
        m_param2->SetTitle(StrTable::LoadStr(StrTable::video_analytics_border_region));
    } else {
        m_param1->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_parameter));
    }
    m_param2->setVisible(show);
}

void VASettingForm::UpdateCrowdDetectionEnable()
{
    const bool both = GetPeopleMode() == 0;
    m_param1->SetCrowdDetectWidgetEnabled(both);
    m_param2->SetCrowdDetectWidgetEnabled(both);
}

void VASettingForm::SetPPLEditDisable()
{
    QString reason;
    if (m_inSimulator) {
        reason = StrTable::LoadStr(StrTable::video_analytics_cannot_be_edited_in_simulator);
    } else if (m_merged) {
        reason = StrTable::LoadStr(StrTable::video_analytics_cannot_edit_people_reset_time_hint);
    }
    for (BorvComboBox *combo : {m_periodCmb, m_monthDayCmb, m_weekDayCmb, m_hourCmb, m_minuteCmb}) {
        combo->setEnabled(reason.isEmpty());
        combo->SetDisabledTip(VASettingFormFile::LinkTip(reason));
    }
    m_colonLbl->setEnabled(reason.isEmpty());
}

void VASettingForm::SetSteamDisableInSimulator()
{
    m_streamCmb->setEnabled(!m_inSimulator);
}

void VASettingForm::Import(const Json::Value &task)
{
    if (!VASettingRules::HasBasic(task)) {
        SetAnalyzeType(IVA_TYPE_DEEP_MOTION, QString(), false);
        return;
    }
    {
        BorvSignalBlocker blocker(m_streamCmb);
        const VASettingRules::Basic basic = VASettingRules::ReadBasic(task);
        SetAnalyzeType(basic.analyzeType, basic.groupName, basic.merged);
        m_regionTypeCmb->SelectByData(basic.regionType, -1);
        m_regionCountCmb->SelectByData(basic.regionCount, 0);
        m_regionModeCmb->SelectByData(basic.regionCount, 0);
        m_peopleModeCmb->SelectByData(basic.peopleMode, -1);
        m_periodCmb->SelectByData(basic.resetFrequency, -1);
        m_monthDayCmb->SelectByData(basic.resetDate, -1);
        m_weekDayCmb->SelectByData(basic.resetWeekday, -1);
        m_hourCmb->SelectByData(basic.resetHour, -1);
        m_minuteCmb->SelectByData(basic.resetMinute, -1);
        m_fenceDirCmb->SelectByData(basic.fenceDirection, -1);
        m_displayMsf->SetMode(VAUtils::GetEnumList<VA_DISPLAYINFOTYPE>(basic.displayInfo));
        m_positionCmb->SelectByData(basic.displayPos, -1);
        m_streamCmb->SelectByData(basic.streamProfile, -1);
    }
    m_param1->Import(task);
    m_param2->Import(task);
    m_param1->Validate();
    m_param2->Validate();
    UpdateRegionDisplay();
    UpdateParamDisplay();
    SetPPLEditDisable();
    SetSteamDisableInSimulator();
    UpdateCrowdDetectionEnable();
    // Kept only when the member is an integer in range.
    m_imported = VASettingRules::KeptBasic(task);
    m_importedShown = ExportBasicShown();
}

Json::Value VASettingForm::ExportBasicShown() const
{
    using VASettingFormFile::ComboInt;
    VASettingRules::Basic basic;
    basic.regionType = ComboInt(m_regionTypeCmb);
    basic.regionCount = GetRegionNumber();
    basic.peopleMode = ComboInt(m_peopleModeCmb);
    basic.resetFrequency = ComboInt(m_periodCmb);
    basic.resetDate = ComboInt(m_monthDayCmb);
    basic.resetWeekday = ComboInt(m_weekDayCmb);
    basic.resetHour = ComboInt(m_hourCmb);
    basic.resetMinute = ComboInt(m_minuteCmb);
    basic.displayInfo = GetDisplayInfo();
    basic.displayPos = ComboInt(m_positionCmb);
    basic.streamProfile = ComboInt(m_streamCmb, 1);
    return VASettingRules::WriteBasic(basic);
}

Json::Value VASettingForm::ExportBasicFldSet() const
{
    return VASettingRules::PutBack(ExportBasicShown(), m_imported, m_importedShown);
}

Json::Value VASettingForm::ExportParamFldSet() const
{
    Json::Value out = m_param1->Export();
    VTRYJson::ApplyTo(out, m_param2->Export(), true);
    return out;
}

Json::Value VASettingForm::Export() const
{
    Json::Value out = ExportBasicFldSet();
    VTRYJson::ApplyTo(out, ExportParamFldSet(), true);
    return out;
}

void VASettingForm::Validate()
{
    m_param1->Validate();
    m_param2->Validate();
}

bool VASettingForm::IsValid()
{
    Validate();
    if (!m_param1->isHidden() && !m_param1->IsValid()) {
        return false;
    }
    return m_param2->isHidden() || m_param2->IsValid();
}

void VASettingForm::UpdateCmbStmOption(int serverId, int cameraId)
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return;
    }
    const BorvDevInfo camera =
        serverId == 0 ? sources->GetCamInfo(0, cameraId, 0, 0) : sources->GetCamInfo(serverId, 0, cameraId, 0);
    const Json::Value &streams = camera.addon.streamInfo;
    if (!streams.isArray()) {
        return;
    }
    for (const Json::Value &stream : streams) {
        if (!stream.isObject()) {
            continue;
        }
        const int profile = JsonIn(stream, "type", 3);
        const QString name = VASettingFormFile::ProfileName(profile);
        if (name.isEmpty()) {
            continue;
        }
        const int fps = JsonIn(stream, "fps", 0);
        const QString rate = fps <= 0 ? QString()
                                      : QStringLiteral(", %1%2").arg(QString::number(fps),
                                                                     StrTable::LoadStr(StrTable::camera_stm_info_fps));
        const QString resolution = QString::fromStdString(JsonIn(stream, "resolution", "0x0"));
        m_streamCmb->SetTextByData(QStringLiteral("%1 (%2%3)").arg(name, resolution, rate), profile);
    }
}
