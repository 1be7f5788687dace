#pragma once
// One row of a one-time schedule: a start date and time, "~", an end date and time (quarter
// hours; the dates kept in order by a date restriction), a delete and an add button. A new row
// runs from today 00:00 to tomorrow 00:00, its add button hidden. Times are UTC: what the fields
// show is the UTC date and time of the seconds, whatever the client's zone. GUI thread only.

#include <QVariant>
#include <QWidget>

class BorvButton;
class BorvDateField;
class BorvTimeField;

class ScheduleIntervalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleIntervalWidget(QWidget *parent);

    // The images of the rows' delete and add buttons, set once on the widget holding the rows
    // (a sheet of each button's own is read and matched again for every row).
    static QString ButtonStyleSheet();

    // An interval object ({"start_time", "end_time"}); each time rounded down to the quarter.
    void SetInterval(const QVariant &interval);
    qint64 GetTimestamp(BorvDateField *date, BorvTimeField *time) const;
    qint64 StartTimestamp() const;
    qint64 EndTimestamp() const;
    void SetAddButtonVisible(bool visible);
    void SetDeleteButtonEnabled(bool enabled);

    BorvDateField *GetStartDate() const { return m_startDate; }
    BorvTimeField *GetStartTime() const { return m_startTime; }
    BorvDateField *GetEndDate() const { return m_endDate; }
    BorvTimeField *GetEndTime() const { return m_endTime; }
    BorvButton *GetDeleteButton() const { return m_delete; }
    BorvButton *GetAddButton() const { return m_add; }

signals:
    void SigAddClicked();
    void SigDeleteClicked();

private:
    void InitUi();
    void InitData();
    static void SelectTime(BorvTimeField *field, qint64 seconds);

    BorvDateField *m_startDate = nullptr;
    BorvTimeField *m_startTime = nullptr;
    BorvDateField *m_endDate = nullptr;
    BorvTimeField *m_endTime = nullptr;
    BorvButton *m_delete = nullptr;
    BorvButton *m_add = nullptr;
};
