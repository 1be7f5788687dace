/*
 * Two signal handlers and an event filter drive the pair: a changed date narrows the other field's
 * range and may move its date, then the end-time list is refreshed. A field being enabled or
 * disabled recomputes both ranges and the end time. The fields are held through QPointer, so each
 * step checks for null again, since a field may be destroyed before this object.
 */
#include "widget/datetime/BorvDateRestrict.h"

#include <QEvent>

#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"

namespace BorvDateRestrictFile {
// Four steps after the start: one hour at 15-minute steps.
constexpr int kEndStepsAfterStart = 4;
}  // namespace BorvDateRestrictFile

BorvDateRestrict::BorvDateRestrict(QObject *parent) : QObject(parent)
{
}

void BorvDateRestrict::SetDateLimit(const QDate &min, const QDate &max)
{
    m_minDate = min;
    m_maxDate = max;
}

// Only stores and connects: no range is applied here, so the limits wait for UpdateDate or the
// first date change.
void BorvDateRestrict::SetDate(BorvDateField *from, BorvDateField *to, int spanDays)
{
    if (!from || !to) {
        return;
    }
    m_dateFrom = from;
    m_dateTo = to;
    m_spanDays = spanDays;
    from->installEventFilter(this);
    to->installEventFilter(this);
    connect(from, &BorvDateField::SigDateChanged, this, &BorvDateRestrict::SlotDateFromChanged);
    connect(to, &BorvDateField::SigDateChanged, this, &BorvDateRestrict::SlotDateToChanged);
}

void BorvDateRestrict::SetTime(BorvTimeField *from, BorvTimeField *to)
{
    if (!from || !to) {
        return;
    }
    m_timeFrom = from;
    m_timeTo = to;
    from->installEventFilter(this);
    to->installEventFilter(this);
    // QComboBox emits activated only for a user's choice, so code that sets the start index itself
    // must call UpdateEndTime.
    connect(from, QOverload<int>::of(&QComboBox::activated), this, &BorvDateRestrict::SlotTimeFromIdxChanged);
}

bool BorvDateRestrict::IsSameDay() const
{
    if (!m_dateFrom || !m_dateTo) {
        // Without a date pair the two times count as one day, so the start time still limits the
        // end time.
        return true;
    }
    if (!m_dateFrom->isEnabled() || !m_dateTo->isEnabled()) {
        return false;
    }
    return m_dateFrom->GetDate() == m_dateTo->GetDate();
}

void BorvDateRestrict::UpdateDate()
{
    if (!m_dateFrom || !m_dateTo) {
        return;
    }
    // With either field disabled the two dates no longer bound each other; only the outer limits
    // stay.
    if (!m_dateFrom->isEnabled() || !m_dateTo->isEnabled()) {
        m_dateFrom->SetDateRange(m_minDate, QDate());
        m_dateTo->SetDateRange(QDate(), m_maxDate);
    } else {
        m_dateFrom->SetDateRange(m_minDate, m_dateTo->GetDate());
        m_dateTo->SetDateRange(m_dateFrom->GetDate(), m_maxDate);
    }
    // The calendars kept their selections inside the new ranges; the fields follow.
    m_dateFrom->SetDate(m_dateFrom->GetPickerDate());
    m_dateTo->SetDate(m_dateTo->GetPickerDate());
}

void BorvDateRestrict::SlotDateFromChanged(QDate)
{
    if (m_dateFrom && m_dateTo && m_dateFrom->isEnabled()) {
        const QDate from = m_dateFrom->GetPickerDate();
        // Read before the range is narrowed, because narrowing can move the picker's selection and
        // hide that the dates had crossed.
        const QDate to = m_dateTo->GetDate();
        m_dateTo->SetDateRange(from, m_maxDate);
        if (to < from || !m_dateTo->isEnabled()) {
            // With a span of 2, moving from to 10 May while to is 8 May gives 12 May.
            m_dateTo->SetDate(from.addDays(m_spanDays));
        }
    }
    UpdateEndTime();
}

void BorvDateRestrict::SlotDateToChanged(QDate)
{
    if (m_dateFrom && m_dateTo && m_dateTo->isEnabled()) {
        const QDate to = m_dateTo->GetPickerDate();
        const QDate from = m_dateFrom->GetDate();
        m_dateFrom->SetDateRange(m_minDate, to);
        if (from > to || !m_dateFrom->isEnabled()) {
            m_dateFrom->SetDate(to.addDays(-m_spanDays));
        }
    }
    UpdateEndTime();
}

void BorvDateRestrict::SlotTimeFromIdxChanged(int)
{
    if (IsSameDay()) {
        UpdateEndTime();
    }
}

void BorvDateRestrict::UpdateEndTime()
{
    if (!m_timeFrom || !m_timeTo) {
        return;
    }
    const QString endText = m_timeTo->currentText();
    // Looked up in the start list so that both positions compared below count in the same list.
    const int endInFrom = m_timeFrom->findText(endText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (endInFrom < 0) {
        return;
    }
    const bool sameDay = IsSameDay();
    const QString minimum = (sameDay && m_timeFrom->isEnabled()) ? m_timeFrom->currentText() : QString();
    m_timeTo->SetMinValue(minimum);
    if (sameDay && m_timeFrom->currentIndex() >= endInFrom) {
        // The index counts in the narrowed end list: 4 normally, but 2 if only three entries
        // remain.
        m_timeTo->setCurrentIndex(qMin(m_timeTo->count() - 1, BorvDateRestrictFile::kEndStepsAfterStart));
        return;
    }
    // The entry's index may differ after SetMinValue, so the earlier end time is found again by
    // its text.
    const int again = m_timeTo->findText(endText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (again >= 0) {
        m_timeTo->setCurrentIndex(again);
    }
}

bool BorvDateRestrict::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        UpdateDate();
        UpdateEndTime();
    }
    return QObject::eventFilter(watched, event);
}
