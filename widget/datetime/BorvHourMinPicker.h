#pragma once
// A time of day as two lists, hours and minutes, with a ":" between them; which parts show, how
// many digits each has and in which steps it counts come from HourMinPickerParams. Revertable;
// imports and exports a QTime. A UTC date-time is shown in the zone in use (the server's zone
// with the server time source). GUI thread only.

#include <QDateTime>
#include <QTime>
#include <QWidget>

#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class QHBoxLayout;
class QLabel;

class HourMinPickerParams
{
public:
    virtual ~HourMinPickerParams() = default;

    bool showHour = true;
    bool showMinute = true;
    int hourDigits = 2;
    int minuteDigits = 2;
    int hourStep = 1;
    int minuteStep = 1;
};

class BorvHourMinPicker : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    BorvHourMinPicker(QWidget *parent, const HourMinPickerParams &params = HourMinPickerParams());

    void ImportLocalTime(const QTime &time);
    void ImportLocalDateTime(const QDateTime &dateTime);
    // The UTC date and time shown in the zone in use.
    void ImportUtcDateTime(const QDateTime &dateTime);
    // A list without a current entry counts as 0.
    QTime Export() const;
    void ShowDisabledText();

    void Reset() override;
    void Revert() override;
    // A shown list that is dirty; hidden lists do not count.
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    BorvComboBox *GetHourBox() const { return m_hour; }
    BorvComboBox *GetMinuteBox() const { return m_minute; }
    QLabel *GetColon() const { return m_colon; }

private:
    HourMinPickerParams m_params;
    QHBoxLayout *m_layout = nullptr;
    BorvComboBox *m_hour = nullptr;
    BorvComboBox *m_minute = nullptr;
    QLabel *m_colon = nullptr;
};
