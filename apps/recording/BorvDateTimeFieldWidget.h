#pragma once
// A start or end input of the clip download window: a date field followed by hour, minute and
// second fields. It validates itself, optionally against an allowed range (UTC seconds, both
// ends included), shows an illegal value with a red border and a tooltip, and emits
// SigCheckLegal whenever its value is complete and legal. GUI thread only.
//
// A box is judged by its own check (blank, format, 0-23 or 0-59, at most two digits; run when it
// loses the focus), not by the red look an owner's range check gives it: a range found wrong
// while the user retypes one box never blocks the check of the others. A box whose own check
// fails makes the whole field illegal and keeps its own tooltip. SetTimestamp shows a value
// quietly (no SigCheckLegal); the owner asks for the check with CheckValue once both ends of a
// range are set.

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
    // Whether the hour, minute and second boxes pass their own checks (as last run).
    bool AreBoxesValid() const;
    // Whether the value is legal on its own: boxes valid and, when limited, within the allowed
    // range. An owner's range check (SetLegal) does not change it.
    bool IsValueLegal() const { return AreBoxesValid() && (!m_limited || IsInOriTime()); }
    // Runs every box's own check and then the field's (SlotValidOri), as leaving a box does.
    void CheckValue();
    QString GetToolTip() const { return m_tooltip; }
    // UTC seconds of the shown value; -1 when the hour, minute or second is empty. A time that
    // daylight saving skips counts from the change on (02:30 as 03:30); one it repeats is the
    // occurrence SetTimestamp showed, else the earlier.
    int GetTimestamp() const;
    bool IsInOriTime() const;
    // Shows the value of utcSeconds in server-local time, without checking it.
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
