/*
 * Holds the form for one group's settings and the wizard page that wraps it. The constructor
 * builds the controls, fills in the fixed choices and then connects the signals; UpdateOption
 * later adds the choices that depend on the cached tasks and groups. Import and Export translate
 * between a JSON record and the controls, with the combo boxes' item data as the stored values.
 * The member check leaves its verdict and texts on the task field itself, where Validate picks up
 * the verdict.
 */
#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "apps/videoanalytics/Group/VAGroupRules.h"
#include "apps/videoanalytics/Group/VAGroupTaskField.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"

namespace VAGroupGeneralWidgetFile {

constexpr int kTaskColumnWidth = 441;
constexpr int kExtraColumnWidth = 24;
// Seven characters are just enough for kStayMaxLimit, 1000000.
constexpr int kLimitMaxLength = 7;

// A box without a choice reads as 0, a value that none of the periods (1 to 3) uses.
int ComboInt(const BorvComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Pads to two places for the time boxes: 5 becomes "05" and 23 stays "23".
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace VAGroupGeneralWidgetFile

VAGroupGeneralWidget::VAGroupGeneralWidget(QWidget *parent) : QWidget(parent)
{
    // The order matters: InitContent needs the controls, and the signals are connected last so
    // that filling the boxes runs no slot. The starting state is therefore set by hand to what the
    // slots would give: the daily period with the day placeholder visible, and crowd detection off
    // with the limit disabled.
    InitUi();
    InitContent();
    InitSignal();
    // The first values are the unchanged state: a wizard closed untouched asks nothing.
    CommitChange();
}

void VAGroupGeneralWidget::InitUi()
{
    using namespace VAGroupGeneralWidgetFile;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(5);
    grid->setColumnMinimumWidth(0, GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::GRP_LABEL_MIN_W));
    grid->setColumnMinimumWidth(1, kTaskColumnWidth);
    grid->setColumnMinimumWidth(2, kExtraColumnWidth);
    grid->setColumnStretch(3, 1);
    // The empty row below the form takes the spare height, so rows 0 to 4 stay together at the
    // top.
    grid->setRowStretch(5, 1);

    m_nameEdit = new BorvLineEdit(this, VTYPE_NAME, false);
    m_taskField = new VAGroupTaskField(this);
    m_displayField = new BorvMultiSelectField(this);
    const std::pair<StrTable::StringID, QWidget *> rows[] = {
        {StrTable::vtry_common_common_name, m_nameEdit},
        {StrTable::video_analytics_task, m_taskField},
        {StrTable::video_analytics_display_information, m_displayField}};
    // The table fills rows 0 to 2. The reset and crowd rows are placed at the fixed numbers 3 and
    // 4, so a further entry in the table means moving those two and the stretch row down.
    int row = 0;
    for (const auto &entry : rows) {
        grid->addWidget(new BorvElideLabel(LoadStrColon(entry.first), this), row, 0);
        grid->addWidget(entry.second, row, 1);
        ++row;
    }

    auto *reset = new QWidget(this);
    auto *resetLayout = new QHBoxLayout(reset);
    resetLayout->setContentsMargins(0, 0, 0, 0);
    resetLayout->setSpacing(4);
    m_periodCmb = new BorvComboBox(reset);
    // Three boxes share the place for the day, and the period decides which one shows. This one is
    // empty and disabled; it fills the place for a daily reset, which has no day to choose. The
    // other two start hidden because daily is the first period.
    m_dayPlaceholder = new BorvComboBox(reset);
    m_dayPlaceholder->setEnabled(false);
    m_monthDayCmb = new BorvComboBox(reset);
    m_monthDayCmb->hide();
    m_weekDayCmb = new BorvComboBox(reset);
    m_weekDayCmb->hide();
    m_hourCmb = new BorvComboBox(reset);
    m_minuteCmb = new BorvComboBox(reset);
    resetLayout->addWidget(m_periodCmb, 1);
    resetLayout->addWidget(m_dayPlaceholder, 1);
    resetLayout->addWidget(m_monthDayCmb, 1);
    resetLayout->addWidget(m_weekDayCmb, 1);
    resetLayout->addWidget(m_hourCmb);
    resetLayout->addWidget(new QLabel(QStringLiteral(":"), reset));
    resetLayout->addWidget(m_minuteCmb);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::video_analytics_reset_people_count), this), 3, 0);
    grid->addWidget(reset, 3, 1);

    auto *crowd = new QWidget(this);
    auto *crowdLayout = new QHBoxLayout(crowd);
    crowdLayout->setContentsMargins(0, 0, 0, 0);
    crowdLayout->setSpacing(4);
    m_crowdCmb = new BorvComboBox(crowd);
    m_limitEdit = new BorvLineEdit(crowd, VTYPE_NUMBER, false, kLimitMaxLength);
    m_limitEdit->SetIntRange(1, kStayMaxLimit);
    crowdLayout->addWidget(m_crowdCmb);
    crowdLayout->addWidget(m_limitEdit);
    m_crowdInfo = new BorvInfoIcon(this);
    grid->addWidget(new BorvElideLabel(LoadStrColon(StrTable::video_analytics_crowded_detection), this), 4, 0);
    grid->addWidget(crowd, 4, 1);
    grid->addWidget(m_crowdInfo, 4, 2);

    // These are the controls whose values count when the form is committed or asked whether it has
    // changed. The day placeholder is left out because it holds no value, so a new setting has to
    // be added here to be noticed on closing.
    for (BorvRevertable *member : std::initializer_list<BorvRevertable *>{
             m_nameEdit, m_taskField, m_displayField, m_periodCmb, m_monthDayCmb, m_weekDayCmb, m_hourCmb,
             m_minuteCmb, m_crowdCmb, m_limitEdit}) {
        AddRevertable(member);
    }
}

void VAGroupGeneralWidget::InitContent()
{
    using namespace VAGroupGeneralWidgetFile;
    // The item data is what Export writes, what Import looks up and what SlotPeriodChanged
    // compares, so the numbers 1, 2 and 3 must stay the same in all of these places.
    m_periodCmb->addItem(StrTable::LoadStr(StrTable::edge_storage_daily), 1);
    m_periodCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_weekly), 2);
    m_periodCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_monthly), 3);
    m_periodCmb->setCurrentIndex(0);
    for (const auto &day : VAUtils::GetDayInMonthPair()) {
        // The pair holds the stored value first and the shown text second, while addItem takes the
        // text first.
        m_monthDayCmb->addItem(day.second, day.first);
    }
    for (const auto &day : VAUtils::GetDayInWeekPair()) {
        m_weekDayCmb->addItem(day.second, day.first);
    }
    for (int hour = 0; hour < 24; ++hour) {
        m_hourCmb->addItem(TwoDigits(hour), hour);
    }
    for (int minute = 0; minute < 60; ++minute) {
        m_minuteCmb->addItem(TwoDigits(minute), minute);
    }
    m_hourCmb->setCurrentIndex(0);
    m_minuteCmb->setCurrentIndex(0);
    m_crowdCmb->addItem(VAUtils::GetDisableString(), false);
    m_crowdCmb->addItem(VAUtils::GetEnableString(), true);
    m_crowdCmb->setCurrentIndex(0);
    // The starting limit lies within 1..1000000, so switching crowd detection on gives a usable
    // value at once.
    m_limitEdit->setText(QStringLiteral("100"));
    m_limitEdit->setEnabled(false);
    m_crowdInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(
        StrTable::LoadStr(StrTable::video_analytics_merged_counting_congestion_hint).toHtmlEscaped()));
}

void VAGroupGeneralWidget::InitSignal()
{
    // The members are checked when the menu closes rather than at each tick, so a selection of one
    // task is not refused while the user is still choosing the second.
    connect(m_taskField, &BorvMultiSelectField::SigFloatMenuHide, this, &VAGroupGeneralWidget::CheckTaskValid);
    connect(m_periodCmb, &QComboBox::currentTextChanged, this, &VAGroupGeneralWidget::SlotPeriodChanged);
    connect(m_crowdCmb, &QComboBox::currentTextChanged, this, &VAGroupGeneralWidget::SlotCrowdChanged);
}

// Shows the day box that fits the period: none to choose for 1, the weekday for 2, the day of the
// month for 3. A period box without a choice gives 0 and hides all three.
void VAGroupGeneralWidget::SlotPeriodChanged()
{
    const int period = VAGroupGeneralWidgetFile::ComboInt(m_periodCmb);
    m_dayPlaceholder->setVisible(period == 1);
    m_weekDayCmb->setVisible(period == 2);
    m_monthDayCmb->setVisible(period == 3);
}

void VAGroupGeneralWidget::SlotCrowdChanged()
{
    m_limitEdit->setEnabled(IsEnableCrowdDet());
}

bool VAGroupGeneralWidget::IsEnableCrowdDet() const
{
    return m_crowdCmb->currentIndex() >= 0 && m_crowdCmb->currentData().toBool();
}

// Must run before Import, because it rebuilds the task and display fields and leaves them empty.
// If either cache is absent it returns before touching any control. The id 0 stands for a group
// that is not stored yet.
void VAGroupGeneralWidget::UpdateOption(int groupId)
{
    using namespace VAGroupGeneralWidgetFile;
    VATaskData *tasks = VAUtils::GetAppStore(this);
    VAGrpData *groups = VAUtils::GetAppGrpStore(this);
    if (!tasks || !groups) {
        return;
    }
    m_nameEdit->SetUniqueTextList(groups->GetUniqueNameList(groupId), true);
    const QList<QPair<QString, int>> offered = tasks->GetPplNameIdList(true);
    // Refilled together with the field, so that the names used in the member check's message
    // belong to the tasks on offer.
    m_taskNames.clear();
    for (const auto &task : offered) {
        m_taskNames.insert(task.second, task.first);
    }
    m_taskField->SetTasks(offered);
    m_displayField->ClearModes();
    m_displayField->MenuAddModeAll(StrTable::notification_show_all);
    m_displayField->MenuAddModeNone(StrTable::vtry_common_common_none);
    m_displayField->MenuAddSeparator();
    m_displayField->MenuAddMode(VA_DISPLAYINFO_GROUP_COUNT, StrTable::video_analytics_enter_exit_people_number);
    m_displayField->MenuAddMode(VA_DISPLAYINFO_GROUP_STAYING, StrTable::video_analytics_people_staying_count);
    m_displayField->Setup();
    // The kit's fields start with every mode chosen: a rebuilt field chooses nothing, and that is
    // its unchanged state.
    for (BorvMultiSelectField *field : {static_cast<BorvMultiSelectField *>(m_taskField), m_displayField}) {
        field->SetMode(QList<int>());
        field->CommitChange();
    }
    if (groupId == 0) {
        SelectDefTask();
    }
}

// Works on what is selected at the time of the call: it drops the tasks that already belong to a
// group and adds none, so an empty selection stays empty.
void VAGroupGeneralWidget::SelectDefTask()
{
    VAGrpData *groups = VAUtils::GetAppGrpStore(this);
    if (!groups) {
        return;
    }
    QList<int> free;
    for (int taskId : m_taskField->GetSelectedModes()) {
        if (!groups->IsTaskInGrp(taskId, 0)) {
            free.append(taskId);
        }
    }
    m_taskField->SetMode(free);
}

// The count is checked first, and membership in other groups only when enough tasks are chosen.
// With task 4 alone the field is refused for its count. With 4 and 9, where 9 belongs to another
// group, it is refused with a reason that names 9. Without a group cache the field keeps its
// previous verdict.
void VAGroupGeneralWidget::CheckTaskValid()
{
    VAGrpData *groups = VAUtils::GetAppGrpStore(this);
    if (!groups) {
        return;
    }
    const QList<int> selected = m_taskField->GetSelectedModes();
    bool legal = true;
    // Why the field is refused, beside it; the taken tasks named in the status line of a refused
    // Save or Finish too.
    QString reason;
    QString refusal;
    if (selected.size() < kMinMembers) {
        m_taskField->SetInvalidTip(StrTable::LoadStr(StrTable::video_analytics_no_enough_task_error_tip));
        reason = m_taskField->GetInvalidTip();
        legal = false;
    } else {
        QStringList taken;
        for (int taskId : selected) {
            // m_groupId is the group being edited, so its own members do not count as taken. It
            // stays 0 for a new group, since only Import sets it.
            if (groups->IsTaskInGrp(taskId, m_groupId)) {
                taken.append(m_taskNames.value(taskId));
            }
        }
        if (!taken.isEmpty()) {
            // The taken tasks named, without a box over the form at every close of the menu.
            m_taskField->SetInvalidTip(StrTable::LoadStr(StrTable::video_analytics_merged_counting_added_error_tip));
            reason = StrTable::LoadStr(StrTable::video_analytics_merged_counting_added_alert)
                         .replace(QStringLiteral("{0}"), taken.join(QLatin1Char(',')));
            refusal = reason;
            legal = false;
        }
    }
    // The verdict and both texts are written on every completed check, so a legal selection also
    // wipes the texts of an earlier refusal.
    m_taskField->SetLegal(legal);
    m_taskField->setProperty("InvalidText", reason);
    m_taskField->setProperty("RefusalText", refusal);
}

// Runs each check before combining the results, so a failure in one field does not keep the others
// from being checked. The member check is repeated here because the task menu may never have been
// opened.
bool VAGroupGeneralWidget::Validate()
{
    CheckTaskValid();
    const bool nameLegal = m_nameEdit->Validate() == REASON_NONE;
    bool limitLegal = true;
    // A disabled limit is not checked, so text left in it cannot block a save while crowd
    // detection is off.
    if (m_limitEdit->isEnabled()) {
        limitLegal = m_limitEdit->Validate() == REASON_NONE;
    }
    return m_taskField->IsLegal() && nameLegal && limitLegal;
}

QList<int> VAGroupGeneralWidget::ParseTaskIds(const Json::Value &group)
{
    return VAGroupRules::ParseTaskIds(group);
}

// Writes the values of all day boxes whatever the period shows. A daily reset at 08:05 gives
// frequency 1, hour 8 and minute 5, along with whatever the hidden weekday and month-day boxes
// hold.
Json::Value VAGroupGeneralWidget::Export() const
{
    using namespace VAGroupGeneralWidgetFile;
    Json::Value group(Json::objectValue);
    group["name"] = m_nameEdit->text().toStdString();
    group["people_display_info"] = VAUtils::GetFlag<VA_DISPLAYINFOTYPE>(m_displayField->GetSelectedModes());
    group["people_enable_stay_max"] = IsEnableCrowdDet();
    bool ok = false;
    const int limit = m_limitEdit->text().toInt(&ok);
    // A text that is not a whole number, such as an empty one while crowd detection is off, is
    // sent as 0.
    group["people_stay_max"] = ok ? limit : 0;
    group["reset_cnt_frequency"] = ComboInt(m_periodCmb);
    group["reset_date"] = ComboInt(m_monthDayCmb);
    group["reset_time_hour"] = ComboInt(m_hourCmb);
    group["reset_time_minute"] = ComboInt(m_minuteCmb);
    group["reset_weekday"] = ComboInt(m_weekDayCmb);
    group["task_ids"] = m_taskField->GetSelectedModesNumStr().toStdString();
    return group;
}

void VAGroupGeneralWidget::Import(int groupId, const Json::Value &group)
{
    // Remembered for the member check, which would otherwise report the group's own tasks as
    // taken.
    m_groupId = groupId;
    const VAGroupRules::Group read = VAGroupRules::Read(group);
    m_nameEdit->setText(read.name);
    m_taskField->SetMode(read.taskIds);
    // The reverse of the step in Export: the stored flags are split into the list of modes that
    // the field works with.
    m_displayField->SetMode(VAUtils::GetEnumList<VA_DISPLAYINFOTYPE>(read.displayInfo));
    m_crowdCmb->SelectByData(read.crowd, -1);
    m_limitEdit->setText(QString::number(read.stayMax));
    // The signals are already connected, so a changed period also switches the visible day box,
    // just as a changed crowd choice above sets whether the limit can be edited.
    const std::pair<int, BorvComboBox *> choices[] = {{read.resetFrequency, m_periodCmb},
                                                      {read.resetDate, m_monthDayCmb},
                                                      {read.resetHour, m_hourCmb},
                                                      {read.resetMinute, m_minuteCmb},
                                                      {read.resetWeekday, m_weekDayCmb}};
    for (const auto &choice : choices) {
        choice.second->SelectByData(choice.first, -1);
    }
}

VAGroupGeneralWizardPage::VAGroupGeneralWizardPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_setting));
    m_form = new VAGroupGeneralWidget(this);
    SetPageContent(m_form);
    // The form is registered as a single member, so committing the page takes in all the controls
    // the form has registered itself.
    AddRevertable(m_form);
}

void VAGroupGeneralWizardPage::InitializePage()
{
    // As a wizard page the form describes a new group, hence the id 0. The editor calls
    // UpdateOption with the real id itself.
    m_form->UpdateOption(0);
}

WIZARD_VALIDATE_RESULT VAGroupGeneralWizardPage::ValidatePage()
{
    return m_form->Validate() ? VALIDATE_PASS : VALIDATE_INVALID;
}

bool VAGroupGeneralWizardPage::HoldsChange()
{
    return m_form->IsDirty();
}

