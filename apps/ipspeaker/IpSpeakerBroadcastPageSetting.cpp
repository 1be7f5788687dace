/*
 * Edits when and how often a broadcast plays, with one sub-page for tasks and one for schedules;
 * the information page's type picks the visible one. Import spreads a record over the widgets and
 * then runs both update slots, which set what is visible and recheck the date, while Export reads
 * the widgets of both sub-pages. The date's legality is a mark that ValidateLineEdit sets and
 * IsLegal only reads. It depends on type and mode, so a change of either has to be followed by a
 * recheck.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "apps/ipspeaker/BroadcastWeekDaysField.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace IpSpeakerBroadcastPageSettingFile {

// Row data in the hour and minute fields is in seconds: hour 14 is 50400 and minute 30 is 1800.
constexpr int kHourSeconds = 3600;
constexpr int kMinuteSeconds = 60;

const QList<ScheduleInfo> &ScheduleTypes()
{
    // Built at the first call, so the strings are loaded when a page is made and not during static
    // initialization.
    static const QList<ScheduleInfo> types = [] {
        QList<ScheduleInfo> list;
        list.append({1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_broadcast)});
        list.append({0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)});
        return list;
    }();
    return types;
}

BorvWrapLabel *Label(QWidget *parent, StrTable::StringID text, QWidget *buddy)
{
    auto *label = new BorvWrapLabel(parent, BorvWrapLabel::POLICY_FULL_WIDTH);
    label->setText(LoadStrColon(text));
    label->setBuddy(buddy);
    return label;
}

// "h:m" (each part one or two digits, 0:0 to 23:59); an invalid time otherwise.
QTime WeeklyTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // "7:5" gives 07:05. "24:00" fits the pattern too, but QTime makes an invalid time of it,
    // which Import then ignores.
    return match.hasMatch() ? QTime(match.captured(1).toInt(), match.captured(2).toInt()) : QTime();
}

TimeInfo *Times()
{
    return GlobalStore::GetTimeInfo();
}

}  // namespace IpSpeakerBroadcastPageSettingFile

IpSpeakerBroadcastPageSetting::IpSpeakerBroadcastPageSetting(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : QWidget(parent), m_mgr(mgr)
{
    InitUi();
    // The defaults become the baseline that IsDirty compares with.
    CommitChange();
}

void IpSpeakerBroadcastPageSetting::InitUi()
{
    using namespace IpSpeakerBroadcastPageSettingFile;
    const int pickerWidth = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::TOTAL_WIDTH);
    m_stack = new QStackedWidget(this);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_taskPage = new QWidget(m_stack);
    m_mode = new BorvComboBox(m_taskPage);
    m_mode->addItem(StrTable::LoadStr(StrTable::action_rule_one_time), 0);
    m_mode->addItem(StrTable::LoadStr(StrTable::vtry_common_weekly), 1);
    m_times = new BorvLineEdit(m_taskPage, VTYPE_NUMBER, false, 3);
    m_times->SetIntRange(1, kTimesMax);
    m_times->setText(QStringLiteral("1"));
    m_date = new BorvDateField(m_taskPage, true);
    m_days = new BroadcastWeekDaysField(m_taskPage);
    m_days->setFixedWidth(pickerWidth);
    // The first mode is one time and the mode's slot is not connected yet, so the days are hidden
    // by hand.
    m_days->hide();
    m_hour = new BorvTimeField(m_taskPage);
    m_hour->SetTimeFormat("H");
    m_minute = new BorvTimeField(m_taskPage);
    m_minute->SetTimeFormat("i");

    auto *grid = new QGridLayout(m_taskPage);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setSpacing(4);
    const int widths[] = {200, pickerWidth, 100, 4, 100};
    for (int column = 0; column < 5; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->addWidget(Label(m_taskPage, StrTable::event_event_col_reason, m_mode), 0, 0);
    grid->addWidget(m_mode, 0, 1, 1, 4);
    grid->addWidget(Label(m_taskPage, StrTable::action_rule_times, m_times), 1, 0);
    grid->addWidget(m_times, 1, 1, 1, 4);
    grid->addWidget(Label(m_taskPage, StrTable::ip_speaker_activate_at, m_date), 2, 0);
    // The date and the days share the cell: one of them shows, as the mode says.
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(m_days, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_hour, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral(":"), m_taskPage), 2, 3);
    grid->addWidget(m_minute, 2, 4);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(5, 1);

    m_schedulePage = new QWidget(m_stack);
    m_legend = new BorvScheduleLegend(m_schedulePage, ScheduleTypes(), 3, true);
    m_schedule = new BorvSchedulePicker(m_schedulePage, ScheduleTypes());
    auto *column = new QVBoxLayout(m_schedulePage);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_legend);
    column->addSpacing(2);
    column->addWidget(m_schedule);
    column->addStretch(1);
    m_legend->Attach(m_schedule);

    m_stack->addWidget(m_taskPage);
    m_stack->addWidget(m_schedulePage);
    m_stack->setCurrentWidget(m_taskPage);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_stack);

    connect(m_mgr, &IpSpeakerBroadcastPageMgr::SigBoradcastTypeChanged, this,
            &IpSpeakerBroadcastPageSetting::SlotUpdateSettingType);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IpSpeakerBroadcastPageSetting::SlotUpdateTaskType);
    // A date changed by the user is checked again at once.
    connect(m_date, &BorvDateField::SigDateChanged, this, [this] {
        // Runs only while the date is already marked illegal, so a good new date clears the mark
        // at once.
        if (!m_date->IsLegal()) {
            ValidateLineEdit();
        }
    });
}

bool IpSpeakerBroadcastPageSetting::IsTaskShown() const
{
    // The manager answers "not a task" while there is no information page; the second test then
    // keeps the task sub-page, the one InitUi starts with.
    return m_mgr->IsTaskType() || !m_mgr->GetBuiltInfoPage();
}

bool IpSpeakerBroadcastPageSetting::IsOneTimeTask() const
{
    // An empty selection has data that converts to 0, so it counts as one time, the same value
    // Export writes for it.
    return IsTaskShown() && m_mode->currentData().toInt() != 1;
}

void IpSpeakerBroadcastPageSetting::SlotUpdateSettingType()
{
    m_stack->setCurrentWidget(IsTaskShown() ? m_taskPage : m_schedulePage);
    // Switching to a schedule lifts the mark from a date that no longer matters, and switching
    // back to a one-time task tests it again.
    ValidateLineEdit();
}

void IpSpeakerBroadcastPageSetting::SlotUpdateTaskType()
{
    const bool weekly = m_mode->currentData().toInt() == 1;
    m_days->setVisible(weekly);
    m_date->setVisible(!weekly);
    // A date marked illegal is tested again, since in weekly mode it passes whatever it is.
    if (!m_date->IsLegal()) {
        ValidateLineEdit();
    }
}

unsigned IpSpeakerBroadcastPageSetting::OneTimeUtc() const
{
    const QDateTime local(m_date->GetDate(), QTime(0, 0));
    // Adds both fields' seconds to midnight: 14:30 is 50400 + 1800 = 52200. Without a TimeInfo the
    // result is kInvalidUtc, which ValidateLineEdit treats as an illegal date for a one-time task.
    const QDateTime at = local.addSecs(m_hour->currentData().toInt() + m_minute->currentData().toInt());
    TimeInfo *times = IpSpeakerBroadcastPageSettingFile::Times();
    return times ? times->GetUtcInSecFromDateTime(at, true) : TimeInfo::kInvalidUtc;
}

void IpSpeakerBroadcastPageSetting::Export(Json::Value &task) const
{
    task["schedule"] = m_schedule->ExportSchedule().toStdString();
    task["task_mode"] = m_mode->currentIndex() >= 0 ? m_mode->currentData().toInt() : 0;
    task["times"] = m_times->text().toInt();
    task["weekly_day"] = m_days->GetSelectWeeklyDaysFlags();
    task["weekly_time"] = (m_hour->currentText() + QLatin1Char(':') + m_minute->currentText()).toStdString();
    const unsigned utc = OneTimeUtc();
    task["one_time_date"] = Json::UInt(utc == TimeInfo::kInvalidUtc ? 0u : utc);
}

void IpSpeakerBroadcastPageSetting::Import(const Json::Value &task)
{
    using namespace IpSpeakerBroadcastPageSettingFile;
    if (!task.isObject()) {
        return;
    }
    // A missing or negative count becomes 0, the start of 1970 in UTC, so there is still a date to
    // show.
    const long long utc = qMax(0LL, JsonIn(task, "one_time_date", 0LL));
    TimeInfo *times = Times();
    const QDateTime at = times ? times->GetDateTimeFromUtc(utc, true) : QDateTime::fromSecsSinceEpoch(utc);
    m_schedule->ImportSchedule(IpSpeakerBroadcastRules::Read(task).schedule);
    m_mode->SelectByData(JsonIn(task, "task_mode", m_mode->currentData().toInt()), -1);
    m_times->setText(QString::number(JsonIn(task, "times", 1)));
    m_days->SetSelectWeeklyDaysFlags(JsonIn(task, "weekly_day", 1));
    m_date->SetDate(at.date());
    // Seconds of the stored time are dropped: 14:30:45 selects 50400 and 1800.
    m_hour->SelectByData(at.time().hour() * kHourSeconds, 0);
    m_minute->SelectByData(at.time().minute() * kMinuteSeconds, 0);
    // A weekly task plays at its own time of day: its record's date may be anything (0 as a
    // rule), whose time must not replace the weekly one.
    const QTime weekly = WeeklyTime(QString::fromStdString(JsonIn(task, "weekly_time", "")));
    // With "7:05" this selects 25200 and 300. A weekly record whose time can't be read keeps the
    // time taken from its date.
    if (m_mode->currentData().toInt() == 1 && weekly.isValid()) {
        m_hour->SelectByData(weekly.hour() * kHourSeconds, 0);
        m_minute->SelectByData(weekly.minute() * kMinuteSeconds, 0);
    }
    // Both slots run whether or not the setters above sent signals, and only now, when the hour
    // and minute that the date test uses are final.
    SlotUpdateTaskType();
    SlotUpdateSettingType();
}

bool IpSpeakerBroadcastPageSetting::IsLegal() const
{
    // The count has to be legal for a schedule too, where it is still exported. Call
    // ValidateLineEdit first, as the date's mark is not worked out here.
    return m_times->IsLegal() && (!IsOneTimeTask() || m_date->IsLegal());
}

void IpSpeakerBroadcastPageSetting::ValidateLineEdit()
{
    m_times->Validate();
    // Only a one-time task plays at its date: elsewhere the date is never refused.
    m_date->SetLegal(!IsOneTimeTask() || OneTimeUtc() != TimeInfo::kInvalidUtc);
}

void IpSpeakerBroadcastPageSetting::Reset()
{
    m_mode->setCurrentIndex(0);
    m_times->setText(QStringLiteral("1"));
    m_date->Reset();
    m_days->SetSelectWeeklyDaysFlags(BroadcastWeekDaysField::kEveryDay);
    m_hour->setCurrentIndex(0);
    m_minute->setCurrentIndex(0);
    m_schedule->Reset();
    // Lifts a mark left from the old date before the defaults are committed as the new baseline.
    m_date->SetLegal(true);
    CommitChange();
}

void IpSpeakerBroadcastPageSetting::Revert()
{
    m_mode->Revert();
    m_times->Revert();
    m_date->Revert();
    m_days->Revert();
    m_hour->Revert();
    m_minute->Revert();
    m_schedule->Revert();
    // Runs last, on the restored mode and time, to show the right field and to test a marked date
    // again. The stack is left alone, since the type belongs to the information page.
    SlotUpdateTaskType();
}

bool IpSpeakerBroadcastPageSetting::IsDirty()
{
    // Edits on the hidden sub-page don't count until the type shows it.
    if (IsTaskShown()) {
        return m_mode->IsDirty() || m_times->IsDirty() || m_date->IsDirty() || m_days->IsDirty() ||
               m_hour->IsDirty() || m_minute->IsDirty();
    }
    return m_schedule->IsDirty();
}

void IpSpeakerBroadcastPageSetting::CommitChange()
{
    // Both sub-pages are committed, the hidden one included, so a later change of type does not
    // bring up edits from before the commit.
    m_mode->CommitChange();
    m_times->CommitChange();
    m_date->CommitChange();
    m_days->CommitChange();
    m_hour->CommitChange();
    m_minute->CommitChange();
    m_schedule->CommitChange();
}
