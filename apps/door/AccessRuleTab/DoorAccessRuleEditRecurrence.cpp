/*
 * Shows a recurring schedule as two optional dates and a week grid, and reads it back. SetData
 * parses the role's value, keeps its raw map in m_loaded and fills the widgets. Current gathers
 * the widgets into one struct, which DataList merges with m_loaded and which IsDirty compares with
 * m_committed. CommitChange takes that snapshot, so it has to follow every load.
 */
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/door/DoorAccessRule.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace DoorAccessRuleEditRecurrenceFile {

const QList<ScheduleInfo> &ScheduleTypes()
{
    static const QList<ScheduleInfo> types{
        {1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::action_rule_available_time)},
        {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::camera_camera_no_recording)}};
    return types;
}

// Cuts the flat week into one list per day: slot 5 of day 2 comes from index 2 * kSlotsPerDay + 5.
// An index past the end reads as 0, so a short week still gives full days.
QList<QList<int>> Days(const QVector<int> &week)
{
    QList<QList<int>> days;
    for (int day = 0; day < DoorAccessRuleEditRules::kDays; ++day) {
        QList<int> daySlots;
        for (int slot = 0; slot < DoorAccessRuleEditRules::kSlotsPerDay; ++slot) {
            daySlots.append(week.value(day * DoorAccessRuleEditRules::kSlotsPerDay + slot));
        }
        days.append(daySlots);
    }
    return days;
}

}  // namespace DoorAccessRuleEditRecurrenceFile

DoorAccessRuleEditRecurrence::DoorAccessRuleEditRecurrence(QWidget *parent) : QWidget(parent)
{
    InitUi();
    AddRevertable(m_fromBox);
    AddRevertable(m_fromDate);
    AddRevertable(m_untilBox);
    AddRevertable(m_untilDate);
    AddRevertable(m_picker);
}

void DoorAccessRuleEditRecurrence::InitUi()
{
    using namespace DoorAccessRuleEditRecurrenceFile;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto dateRow = [this, layout](StrTable::StringID label, BorvCheckBox *&box, BorvDateField *&date) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        box = new BorvCheckBox(StrTable::LoadStr(label), this);
        box->setFixedWidth(213);
        date = new BorvDateField(this, true);
        date->setFixedWidth(180);
        // A refusal or a reader names the date by its box.
        date->setAccessibleName(StrTable::LoadStr(label));
        // The box starts unticked and signals only changes, so the date has to start disabled by
        // hand.
        date->setEnabled(false);
        row->addWidget(box);
        row->addWidget(date);
        row->addStretch(1);
        layout->addLayout(row);
        connect(box, &QAbstractButton::toggled, date, &QWidget::setEnabled);
    };
    dateRow(StrTable::axis_access_controller_valid_from, m_fromBox, m_fromDate);
    layout->addSpacing(4);
    dateRow(StrTable::axis_access_controller_valid_until, m_untilBox, m_untilDate);
    layout->addSpacing(29);
    m_legend = new BorvScheduleLegend(this, ScheduleTypes(), 3, true, -1, -1);
    m_legend->setFixedWidth(522);
    layout->addWidget(m_legend);
    layout->addSpacing(11);
    m_picker = new BorvSchedulePicker(this, ScheduleTypes());
    layout->addWidget(m_picker);
    layout->addStretch(1);
    m_legend->Attach(m_picker);
    auto *restrict = new BorvDateRestrict(this);
    restrict->SetDate(m_fromDate, m_untilDate, 1);
}

void DoorAccessRuleEditRecurrence::SetData(const QMap<int, QVariant> &roleMap)
{
    const QVariant schedule = roleMap.value(DoorAccessRule::RECURR_SCH);
    // Anything but a map is kept as an empty map, so DataList has no members to carry over from
    // it.
    m_loaded = schedule.type() == QVariant::Map ? schedule.toMap() : QVariantMap();
    const DoorAccessRuleEditRules::Recurrence read =
        DoorAccessRuleEditRules::ReadRecurrence(schedule, QDate::currentDate());
    m_fromBox->setChecked(read.fromOn);
    m_untilBox->setChecked(read.untilOn);
    m_picker->ImportSchedule(DoorAccessRuleEditRecurrenceFile::Days(read.week));
    // The last day first when it moves later, so the restriction keeps both as read.
    if (read.until > m_untilDate->GetDate()) {
        // Going from 1 and 2 May to 10 and 11 May, a first day set first would pass the old last
        // day, and the restriction would step in.
        m_untilDate->SetDate(read.until);
        m_fromDate->SetDate(read.from);
    } else {
        // The reverse case: going from 10 and 11 May back to 1 and 2 May, a last day of 2 May set
        // first would fall before the old first day.
        m_fromDate->SetDate(read.from);
        m_untilDate->SetDate(read.until);
    }
    // Set outright, since a box that already had the right state sends no signal.
    m_fromDate->setEnabled(read.fromOn);
    m_untilDate->setEnabled(read.untilOn);
    CommitChange();
}

DoorAccessRuleEditRules::Recurrence DoorAccessRuleEditRecurrence::Current() const
{
    DoorAccessRuleEditRules::Recurrence current;
    current.fromOn = m_fromBox->isChecked();
    current.untilOn = m_untilBox->isChecked();
    current.from = m_fromDate->GetDate();
    current.until = m_untilDate->GetDate();
    // The grid's text goes through the same parser as the server's pattern, so the week has its
    // full length here too.
    current.week = DoorAccessRuleEditRules::ReadPattern(m_picker->ExportSchedule());
    return current;
}

QList<QPair<int, QVariant>> DoorAccessRuleEditRecurrence::DataList() const
{
    return {{DoorAccessRule::RECURR_SCH, DoorAccessRuleEditRules::RecurrenceData(m_loaded, Current())}};
}

bool DoorAccessRuleEditRecurrence::IsDirty()
{
    // If a box is unticked now and was at the last commit, moving its date from 1 to 5 May changes
    // nothing; ticking the box counts at once. The grid answers for itself.
    const DoorAccessRuleEditRules::Recurrence current = Current();
    const bool fromMoved =
        current.fromOn != m_committed.fromOn || (current.fromOn && current.from != m_committed.from);
    const bool untilMoved =
        current.untilOn != m_committed.untilOn || (current.untilOn && current.until != m_committed.until);
    return fromMoved || untilMoved || m_picker->IsDirty();
}

void DoorAccessRuleEditRecurrence::CommitChange()
{
    // The group commits its widgets, the grid among them, and the snapshot follows; without the
    // snapshot IsDirty would go on comparing with the values before the commit.
    BorvRevertableGroup::CommitChange();
    m_committed = Current();
}
