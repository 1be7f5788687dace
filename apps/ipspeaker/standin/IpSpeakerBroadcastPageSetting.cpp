/*
 * Edits when and how often a broadcast plays, and shows just the rows that fit the task type and
 * the mode. Every field keeps its value while hidden, and Export writes them all, so switching the
 * type or mode back and forth loses nothing. SlotUpdateVisible works out the visible rows from the
 * manager's type and the mode combo, and runs on a change of either and at the end of Import and
 * Reset. The constructor ends with Reset, which also takes the first snapshot that IsDirty and
 * Revert rely on.
 */
#include "apps/ipspeaker/standin/IpSpeakerBroadcastPageSetting.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "strings/StrTable.h"
#include "apps/ipspeaker/BroadcastWeekDaysField.h"
#include "skin/Skin.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvSchedulePicker.h"

namespace IpSpeakerBroadcastPageSettingFile {

constexpr int kTimesMax = 100;
constexpr int kHourSeconds = 3600;

// Built on the first call and kept for the life of the program, so the texts are loaded when a
// picker is first made and not during static initialization. The entry with value 0 is the one
// that clears cells.
const QList<ScheduleInfo> &ScheduleTypes()
{
    static const QList<ScheduleInfo> types = [] {
        QList<ScheduleInfo> list;
        list.append({1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_broadcast)});
        list.append({0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)});
        return list;
    }();
    return types;
}

// A row of a label and a field, in a widget of its own (shown or hidden as a whole).
QWidget *Row(QWidget *parent, StrTable::StringID text, QWidget *field)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *label = new BorvElideLabel(LoadStrColon(text), row);
    label->setFixedWidth(200);
    label->setBuddy(field);
    // The field leaves the page and becomes a child of the row, so hiding the row hides it too.
    field->setParent(row);
    line->addWidget(label);
    line->addWidget(field);
    line->addStretch(1);
    return row;
}

}  // namespace IpSpeakerBroadcastPageSettingFile

IpSpeakerBroadcastPageSetting::IpSpeakerBroadcastPageSetting(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : QWidget(parent), m_mgr(mgr)
{
    using namespace IpSpeakerBroadcastPageSettingFile;
    m_mode = new BorvComboBox(this);
    m_mode->addItem(StrTable::LoadStr(StrTable::action_rule_one_time), 0);
    m_mode->addItem(StrTable::LoadStr(StrTable::vtry_common_weekly), 1);
    m_mode->setFixedWidth(300);
    m_date = new QDateTimeEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    m_time = new QTimeEdit(this);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_days = new BroadcastWeekDaysField(this);
    m_days->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::TOTAL_WIDTH));
    // Days and time share one widget, so that the weekly row takes them as a single field.
    auto *weekly = new QWidget(this);
    auto *weeklyLine = new QHBoxLayout(weekly);
    weeklyLine->setContentsMargins(0, 0, 0, 0);
    weeklyLine->addWidget(m_days);
    weeklyLine->addWidget(m_time);
    m_times = new BorvLineEdit(this, VTYPE_NUMBER, false);
    m_times->SetIntRange(1, kTimesMax);
    m_times->setFixedWidth(300);
    m_schedule = new BorvSchedulePicker(this, ScheduleTypes());
    m_dayNote = new QLabel(StrTable::LoadStr(StrTable::vtry_common_forminvalid), this);
    m_dayNote->setVisible(false);

    m_modeRow = Row(this, StrTable::event_event_col_reason, m_mode);
    m_onceRow = Row(this, StrTable::camera_cam_param_date, m_date);
    m_weeklyRow = Row(this, StrTable::camera_cam_param_day, weekly);
    // No member is kept for this row because it is never hidden: the count applies to tasks and
    // schedules alike.
    QWidget *timesRow = Row(this, StrTable::action_rule_times, m_times);
    auto *column = new QVBoxLayout(this);
    for (QWidget *row : {m_modeRow, m_onceRow, m_weeklyRow}) {
        column->addWidget(row);
    }
    column->addWidget(m_schedule, 0, Qt::AlignLeft);
    column->addWidget(timesRow);
    column->addWidget(m_dayNote);
    column->addStretch(1);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IpSpeakerBroadcastPageSetting::SlotUpdateVisible);
    connect(mgr, &IpSpeakerBroadcastPageMgr::SigBoradcastTypeChanged, this,
            &IpSpeakerBroadcastPageSetting::SlotUpdateVisible);
    // Must stay last: it writes to all the fields made above and commits them, so a new page
    // starts out not dirty.
    Reset();
}

void IpSpeakerBroadcastPageSetting::SlotUpdateVisible()
{
    // Without a built information page there is no type to ask for, and the page acts as for a
    // task. IsLegal uses the same condition; the two must agree, or a hidden field could refuse
    // the page.
    const bool task = m_mgr->IsTaskType() || !m_mgr->GetBuiltInfoPage();
    const bool weekly = m_mode->currentData().toInt() == 1;
    m_modeRow->setVisible(task);
    m_onceRow->setVisible(task && !weekly);
    m_weeklyRow->setVisible(task && weekly);
    m_schedule->setVisible(!task);
}

void IpSpeakerBroadcastPageSetting::Export(Json::Value &task) const
{
    task["schedule"] = m_schedule->ExportSchedule().toStdString();
    task["task_mode"] = m_mode->currentData().toInt();
    task["times"] = m_times->text().toInt();
    task["weekly_day"] = m_days->GetSelectWeeklyDaysFlags();
    // No zero padding: 08:05 is written as "8:5". Import splits at the colon and reads two
    // numbers, so it gets the same time back.
    task["weekly_time"] = QStringLiteral("%1:%2").arg(m_time->time().hour()).arg(m_time->time().minute()).toStdString();
    // The value is stored unsigned, so a date before 1970, which has negative seconds, is written
    // as 0 instead of wrapping to a far future date.
    task["one_time_date"] = Json::UInt(qMax<qint64>(0, m_date->dateTime().toSecsSinceEpoch()));
}

void IpSpeakerBroadcastPageSetting::Import(const Json::Value &task)
{
    const IpSpeakerBroadcastTask read = IpSpeakerBroadcastRules::Read(task);
    m_mode->SelectByData(read.taskMode, 0);
    // Brings a count from outside into the range of the field: 0 becomes 1 and 250 becomes 100.
    m_times->setText(QString::number(qBound(1, read.times, IpSpeakerBroadcastPageSettingFile::kTimesMax)));
    m_days->SetSelectWeeklyDaysFlags(read.weeklyDay);
    const QStringList parts = read.weeklyTime.split(QLatin1Char(':'));
    // Text that does not split into exactly two parts, an empty one included, gives midnight.
    m_time->setTime(parts.size() == 2 ? QTime(parts[0].toInt(), parts[1].toInt()) : QTime(0, 0));
    // 0 means that no date is set; the date already shown then stays, instead of jumping to 1970.
    if (read.oneTimeDate > 0) {
        m_date->setDateTime(QDateTime::fromSecsSinceEpoch(read.oneTimeDate));
    }
    // A schedule that cannot be read must not leave the previous task's grid on show.
    if (!m_schedule->ImportSchedule(read.schedule)) {
        m_schedule->Reset();
    }
    SlotUpdateVisible();
}

bool IpSpeakerBroadcastPageSetting::IsLegal() const
{
    // The days count only for a weekly task; with a schedule or a one-time task an empty choice of
    // days is accepted.
    const bool weeklyTask = (m_mgr->IsTaskType() || !m_mgr->GetBuiltInfoPage()) && m_mode->currentData().toInt() == 1;
    return m_times->IsLegal() && (!weeklyTask || m_days->GetSelectWeeklyDaysFlags() != 0);
}

void IpSpeakerBroadcastPageSetting::ValidateLineEdit()
{
    m_times->Validate();
    // When the count is legal and the page still is not, the missing weekday is the only reason
    // left, so the note appears just for that.
    m_dayNote->setVisible(m_times->IsLegal() && !IsLegal());
}

void IpSpeakerBroadcastPageSetting::Reset()
{
    // A new task: once, an hour from now on the hour, played once; every weekday chosen.
    const QDateTime now = QDateTime::currentDateTime();
    // Cuts the time to the full hour and adds one: 14:37 gives 15:00. Adding seconds to the whole
    // date and time carries over midnight, so 23:40 gives 00:00 of the next day.
    m_date->setDateTime(QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(
        IpSpeakerBroadcastPageSettingFile::kHourSeconds));
    m_mode->setCurrentIndex(0);
    m_times->setText(QStringLiteral("1"));
    m_days->SetSelectWeeklyDaysFlags(BroadcastWeekDaysField::kEveryDay);
    m_time->setTime(QTime(8, 0));
    m_schedule->Reset();
    SlotUpdateVisible();
    // Committed after all fields are set, so the defaults themselves do not count as a change.
    CommitChange();
}

void IpSpeakerBroadcastPageSetting::Revert()
{
    Import(m_committed);
}

bool IpSpeakerBroadcastPageSetting::IsDirty()
{
    Json::Value now(Json::objectValue);
    Export(now);
    return now != m_committed;
}

void IpSpeakerBroadcastPageSetting::CommitChange()
{
    m_committed = Json::Value(Json::objectValue);
    Export(m_committed);
}
