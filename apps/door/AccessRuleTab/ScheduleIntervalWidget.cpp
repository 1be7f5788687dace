/*
 * Shows one interval as two date and time pairs and converts between them and seconds. SetInterval
 * splits each time into a UTC date and an entry of the quarter-hour list; GetTimestamp joins the
 * two again, so a time off the quarter comes back rounded down. The row does not act on its
 * buttons: it passes the clicks on as signals, and its owner decides which buttons are shown or
 * enabled. Their images come from a style sheet that the owner sets once, matched by object name.
 */
#include "apps/door/AccessRuleTab/ScheduleIntervalWidget.h"

#include <QHBoxLayout>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/label/BorvElideLabel.h"

namespace ScheduleIntervalWidgetFile {

QString ImagePart(int key)
{
    return QStringLiteral("background-image: url(%1); ")
        .arg(GetSkinInstance()->GetPath(SKIN_MODULE::DOOR_APP, key));
}

const char kDeleteName[] = "scheduleIntervalDelete";
const char kAddName[] = "scheduleIntervalAdd";

// The rules are tied to the button's object name, so one sheet on the parent can style two kinds
// of buttons without touching others. Hover excludes the pressed state, so the two rules never
// compete for the same image.
QString ButtonStyle(const char *name, int normal, int disabled, int hover, int pressed)
{
    const QString button = QStringLiteral("QPushButton#") + QLatin1String(name);
    return button + QStringLiteral("{") + ImagePart(normal) +
           QStringLiteral(" background-position: center center; background-repeat: no-repeat;}") + button +
           QStringLiteral(":disabled{") + ImagePart(disabled) + QStringLiteral("}") + button +
           QStringLiteral(":hover:!pressed{") + ImagePart(hover) + QStringLiteral("}") + button +
           QStringLiteral(":pressed{") + ImagePart(pressed) + QStringLiteral("}");
}

}  // namespace ScheduleIntervalWidgetFile

QString ScheduleIntervalWidget::ButtonStyleSheet()
{
    using namespace ScheduleIntervalWidgetFile;
    return ButtonStyle(kDeleteName, SKIN_DOOR_APP::BTN_MINUS_NORMAL, SKIN_DOOR_APP::BTN_MINUS_DISABLED,
                       SKIN_DOOR_APP::BTN_MINUS_HOVER, SKIN_DOOR_APP::BTN_MINUS_PRESSED) +
           ButtonStyle(kAddName, SKIN_DOOR_APP::BTN_PLUS_NORMAL, SKIN_DOOR_APP::BTN_PLUS_DISABLED,
                       SKIN_DOOR_APP::BTN_PLUS_HOVER, SKIN_DOOR_APP::BTN_PLUS_PRESSED);
}

ScheduleIntervalWidget::ScheduleIntervalWidget(QWidget *parent) : QWidget(parent)
{
    // InitData writes into the fields InitUi creates, so this order must stay.
    InitUi();
    InitData();
    // A row cannot know whether it is the last one; the owner shows this button when it is.
    m_add->hide();
}

void ScheduleIntervalWidget::InitUi()
{
    using namespace ScheduleIntervalWidgetFile;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    m_startDate = new BorvDateField(this, true);
    m_startDate->setFixedWidth(180);
    m_startTime = new BorvTimeField(this);
    m_startTime->setFixedWidth(87);
    m_endDate = new BorvDateField(this, true);
    m_endDate->setFixedWidth(180);
    m_endTime = new BorvTimeField(this);
    m_endTime->setFixedWidth(87);
    m_delete = new BorvButton(this);
    m_delete->setFixedSize(28, 28);
    m_delete->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_delete->setAccessibleName(m_delete->toolTip());
    // Must be the name used in ButtonStyleSheet; with another one the button loses its images.
    m_delete->setObjectName(QLatin1String(kDeleteName));
    m_add = new BorvButton(this);
    m_add->setFixedSize(28, 28);
    m_add->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_add->setAccessibleName(m_add->toolTip());
    m_add->setObjectName(QLatin1String(kAddName));
    layout->addWidget(m_startDate);
    layout->addWidget(m_startTime);
    layout->addWidget(new BorvElideLabel(QStringLiteral("~"), this));
    layout->addWidget(m_endDate);
    layout->addWidget(m_endTime);
    layout->addWidget(m_delete);
    layout->addWidget(m_add);
    layout->addStretch(1);
    auto *restrict = new BorvDateRestrict(this);
    restrict->SetDate(m_startDate, m_endDate, 1);
    restrict->SetTime(m_startTime, m_endTime);
    connect(m_add, &QAbstractButton::clicked, this, &ScheduleIntervalWidget::SigAddClicked);
    connect(m_delete, &QAbstractButton::clicked, this, &ScheduleIntervalWidget::SigDeleteClicked);
}

void ScheduleIntervalWidget::InitData()
{
    const QDate today = QDate::currentDate();
    m_startDate->SetDate(today);
    for (BorvTimeField *field : {m_startTime, m_endTime}) {
        // Quarter-hour entries are what SelectTime relies on: it looks up a time rounded to the
        // quarter.
        field->SetIncrement(TIME_FIELD_MINUTE, 15);
        field->SetTimeFormat("H:i");
        field->setCurrentIndex(0);
    }
    // Both times stand at the first entry, so with the same date the interval would have no
    // length; the next day makes it one day long.
    m_endDate->SetDate(today.addDays(1));
}

// Selects the entry for the time of day in seconds. For 37000 (10:16:40) the quarter below is
// 36900, that is 10:15, and the entry whose data is 36900 is chosen.
void ScheduleIntervalWidget::SelectTime(BorvTimeField *field, qint64 seconds)
{
    const QTime shown =
        DoorAccessRuleEditRules::UtcOfSeconds(DoorAccessRuleEditRules::QuarterDown(seconds)).time();
    const int index = field->findData(shown.msecsSinceStartOfDay() / 1000, Qt::UserRole);
    // Without a matching entry the field keeps its present selection.
    if (index >= 0) {
        field->setCurrentIndex(index);
    }
}

void ScheduleIntervalWidget::SetInterval(const QVariant &interval)
{
    // Wraps the single interval in a one-entry schedule, so that a row reads it by the same rules
    // as the whole list.
    const DoorAccessRuleEditRules::OneTime read = DoorAccessRuleEditRules::ReadOneTime(
        QVariantMap{{QStringLiteral("evt_array"), QVariantList{interval}}});
    // If the reader gives no row, value(0) yields a default Interval instead of reading past the
    // end.
    const DoorAccessRuleEditRules::Interval times = read.rows.value(0);
    // The date can be taken from the unrounded time: midnight is itself a quarter, so rounding
    // down never crosses into the day before.
    m_startDate->SetDate(DoorAccessRuleEditRules::UtcOfSeconds(times.start).date());
    m_endDate->SetDate(DoorAccessRuleEditRules::UtcOfSeconds(times.end).date());
    SelectTime(m_startTime, times.start);
    SelectTime(m_endTime, times.end);
}

qint64 ScheduleIntervalWidget::GetTimestamp(BorvDateField *date, BorvTimeField *time) const
{
    const int index = time->currentIndex();
    // An entry's data is its seconds since midnight, 36900 for 10:15. With nothing selected the
    // time counts as 00:00.
    const int ofDay = index >= 0 ? time->itemData(index, Qt::UserRole).toInt() : 0;
    return DoorAccessRuleEditRules::SecondsOf(date->GetDate(), ofDay);
}

qint64 ScheduleIntervalWidget::StartTimestamp() const
{
    return GetTimestamp(m_startDate, m_startTime);
}

qint64 ScheduleIntervalWidget::EndTimestamp() const
{
    return GetTimestamp(m_endDate, m_endTime);
}

void ScheduleIntervalWidget::SetAddButtonVisible(bool visible)
{
    m_add->setVisible(visible);
}

void ScheduleIntervalWidget::SetDeleteButtonEnabled(bool enabled)
{
    m_delete->setEnabled(enabled);
}
