#pragma once
// A start or end input of the clip download window: a date field followed by hour, minute and
// second fields. It validates itself, optionally against an allowed range (UTC seconds, both
// ends included), shows an illegal value with a red border and a tooltip, and emits
// SigCheckLegal whenever its value is complete and legal. GUI thread only.

#include <QDate>
#include <QWidget>

class BorvDateField;
class BorvLineEdit;

class BorvDateTimeFieldWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BorvDateTimeFieldWidget(QWidget *parent);

    void SetOriTime(int start, int end);
    void SetLimitedInOri(bool limited) { m_limited = limited; }
    void SetDate(QDate date);
    void SetHour(QString text);
    void SetMinute(QString text);
    void SetSecond(QString text);
    BorvDateField *GetDateField() const { return m_date; }
    BorvLineEdit *GetHourField() const { return m_hour; }
    BorvLineEdit *GetMinuteField() const { return m_minute; }
    BorvLineEdit *GetSecondField() const { return m_second; }
    int GetOriStartTimestamp() const { return m_oriStart; }
    int GetOriEndTimestamp() const { return m_oriEnd; }
    bool IsLegal() const { return m_legal; }
    QString GetToolTip() const { return m_tooltip; }
    // UTC seconds of the shown value; -1 when the hour, minute or second is empty. A time that
    // daylight saving skips counts from the change on (02:30 as 03:30); one it repeats is the
    // occurrence SetTimestamp showed, else the earlier.
    int GetTimestamp() const;
    bool IsInOriTime() const;
    // Shows the value of utcSeconds in server-local time.
    void SetTimestamp(int utcSeconds);
    void SetToolTip(QString text);
    void SetLegal(bool legal, QString tooltip);
    void SetEnabled(bool enable);

signals:
    void SigCheckLegal();

public slots:
    void SlotValidOri(bool, QString);

private:
    void InitUI();

    qint64 m_shown = -1;  // the moment SetTimestamp showed, in the zone in use
    int m_oriStart = 0;
    int m_oriEnd = 0;
    bool m_limited = false;
    bool m_legal = true;
    QString m_tooltip;
    BorvDateField *m_date = nullptr;
    BorvLineEdit *m_hour = nullptr;
    BorvLineEdit *m_minute = nullptr;
    BorvLineEdit *m_second = nullptr;
};
