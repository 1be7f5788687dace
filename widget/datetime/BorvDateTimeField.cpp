/*
 * Joins a date field and a time list in one row and passes revert, commit and state calls on to
 * both. The value takes one path: GetUtcTimestamp calls GetDateTime, which joins the two fields
 * through ServerClock, and TimeInfo turns the result into UTC seconds. Both fields are created in
 * the constructor as children of this widget, so the methods use them without a null check.
 */
#include "widget/datetime/BorvDateTimeField.h"

#include <QHBoxLayout>

#include "core/DateTimeFormatter.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/label/BorvElideLabel.h"

BorvDateTimeField::BorvDateTimeField(QWidget *parent, bool showSeparator)
    : QWidget(parent), m_showSeparator(showSeparator)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_dateField = new BorvDateField(this, true);
    m_dateField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_dateField, 6);
    if (showSeparator) {
        auto *separator = new BorvElideLabel(QStringLiteral("/"), this);
        separator->setAlignment(Qt::AlignCenter);
        separator->setFixedWidth(18);
        layout->addWidget(separator);
    }
    m_timeField = new BorvTimeField(this);
    m_timeField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The step must be set before SetTimeFormat builds the list: at 15 minutes it has 24 * 4 = 96
    // entries, at the default step of 1 it would have 1440.
    m_timeField->SetIncrement(TIME_FIELD_MINUTE, kMinuteStep);
    m_timeField->SetTimeFormat("H:i");
    m_timeField->setCurrentIndex(0);
    layout->addWidget(m_timeField, 5);
}

QDateTime BorvDateTimeField::GetDateTime() const
{
    // 30600 seconds become 08:30. A negative count is raised to 0, since addSecs would wrap it
    // into the evening: -1 would read 23:59:59.
    const int seconds = qMax(0, m_timeField->GetCurrentTimeInSec());
    return ServerClock::MakeDateTime(m_dateField->GetDate(), QTime(0, 0).addSecs(seconds));
}

qint64 BorvDateTimeField::GetUtcTimestamp(bool applyTimeDiff) const
{
    const QDateTime dateTime = GetDateTime();
    if (!dateTime.isValid()) {
        return -1;
    }
    const unsigned utc = GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(dateTime, applyTimeDiff);
    // The marker is tested while still unsigned; widened as it is, it would reach the caller as a
    // non-negative time instead of -1.
    return utc == TimeInfo::kInvalidUtc ? -1 : static_cast<qint64>(utc);
}

void BorvDateTimeField::Reset()
{
    m_dateField->Reset();
    m_timeField->Reset();
}

void BorvDateTimeField::Revert()
{
    m_dateField->Revert();
    m_timeField->Revert();
}

bool BorvDateTimeField::IsDirty()
{
    return m_dateField->IsDirty() || m_timeField->IsDirty();
}

bool BorvDateTimeField::IsDefault()
{
    return m_dateField->IsDefault() && m_timeField->IsDefault();
}

void BorvDateTimeField::CommitChange()
{
    m_dateField->CommitChange();
    m_timeField->CommitChange();
}

QStringList BorvDateTimeField::GetConditionValue() const
{
    const QStringList time = m_timeField->GetConditionValue();
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    return {m_dateField->GetConditionValue().value(0) + QStringLiteral(" ") +
            DateTimeFormatter::ApplyTimeStrFormat(time.value(0))};
}

bool BorvDateTimeField::IsUnderMouse(QPoint pos) const
{
    return m_dateField->IsUnderMouse(pos) || m_timeField->IsUnderMouse(pos);
}

void BorvDateTimeField::RetranslateUi()
{
    m_dateField->RetranslateUi();
}
