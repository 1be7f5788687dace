#pragma once
// Keeps a from/to pair of date fields (and optionally their time lists) consistent: the to date
// never lies before the from date (a to date pushed back is set to the from date plus a span of
// days, and the mirror for the from date), each picker's range is narrowed by the other field,
// and on one and the same day the end-time list starts at the start time. It owns nothing and
// does nothing until SetDate. GUI thread only.

#include <QDate>
#include <QObject>
#include <QPointer>

class BorvDateField;
class BorvTimeField;

class BorvDateRestrict : public QObject
{
    Q_OBJECT
public:
    explicit BorvDateRestrict(QObject *parent = nullptr);

    // Stored; they apply from the next range update.
    void SetDateLimit(const QDate &min, const QDate &max);
    void SetDate(BorvDateField *from, BorvDateField *to, int spanDays);
    void SetTime(BorvTimeField *from, BorvTimeField *to);
    void UpdateDate();
    void UpdateEndTime();
    bool IsSameDay() const;

public slots:
    void SlotDateFromChanged(QDate Date);
    void SlotDateToChanged(QDate Date);
    void SlotTimeFromIdxChanged(int Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_spanDays = 0;
    QPointer<BorvDateField> m_dateFrom;
    QPointer<BorvDateField> m_dateTo;
    QPointer<BorvTimeField> m_timeFrom;
    QPointer<BorvTimeField> m_timeTo;
    QDate m_minDate;
    QDate m_maxDate;
};
