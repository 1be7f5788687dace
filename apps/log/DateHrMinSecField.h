#pragma once
// One moment as a date and a time of day: a date field and hour, minute and (with flag 8)
// second lists. The moment shown is on the server's clock: SetTime and GetUtcTimestamp convert
// through the client's time information. Flags: 2 the hour counts, 4 the minute counts, 8 the
// second counts and is shown (without it the second list and its separator are hidden); the date
// always counts. Revertable as a group (date, hour, minute, second). The owner validates (it
// compares time stamps and calls SetLegal and SetInvalidTooltip). GUI thread only.

#include <QDateTime>
#include <QWidget>

#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvDateField;
class BorvTimeField;

class DateHrMinSecField : public QWidget, public BorvRevertableGroup, public BorvUnderMouse
{
    Q_OBJECT
public:
    enum FLAG : int
    {
        FLAG_HOUR = 2,
        FLAG_MINUTE = 4,
        FLAG_SECOND = 8,
    };

    DateHrMinSecField(QWidget *parent, int flags);

    void SetTime(int utcSec);
    QDateTime GetDateTime() const;
    unsigned GetUtcTimestamp(bool applyTimeDiff) const;
    void SetLegal(bool legal);
    void SetInvalidTooltip(const QString &text);
    bool IsUnderMouse(QPoint pos) const override;

    BorvDateField *GetDateField() const { return m_date; }
    BorvTimeField *GetHourList() const { return m_hour; }
    BorvTimeField *GetMinuteList() const { return m_minute; }
    BorvTimeField *GetSecondList() const { return m_second; }

signals:
    void SigDataChanged();

private:
    int m_flags;
    BorvDateField *m_date = nullptr;
    BorvTimeField *m_hour = nullptr;
    BorvTimeField *m_minute = nullptr;
    BorvTimeField *m_second = nullptr;
};
