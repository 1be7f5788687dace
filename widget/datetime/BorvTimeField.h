#pragma once
// A drop-down list of times of day built from a format ("H:i", "H", "i", "s"; letters match
// without regard to case): every combination of the format's parts at their steps is one item,
// its text the zero-padded time ("08:30"), its Qt::UserRole value the seconds from the start of
// the day. A minimum text leaves out the items that sort before it, and on a day with a
// daylight-saving change the hour labels shift after the change hour while the values stay plain
// elapsed seconds. Times are chosen, never typed. Set the steps before SetTimeFormat, which is
// called once. The entries are rows of a BorvTimeListModel, worked out when read: the box answers
// every getter, search and key as with an item per entry. GUI thread only.

#include <QList>
#include <QVariant>

#include <string>

#include "widget/input/BorvComboBox.h"

enum TIME_FIELD : int
{
    TIME_FIELD_SECOND = 0,
    TIME_FIELD_MINUTE = 1,
    TIME_FIELD_HOUR = 2,
};

class BorvTimeField : public BorvComboBox
{
    Q_OBJECT
public:
    explicit BorvTimeField(QWidget *parent = nullptr);

    void SetTimeFormat(std::string format);
    // Steps below 1 are refused (logged): the list walk could not advance.
    void SetIncrement(TIME_FIELD part, int step);
    int GetFieldIncrement(TIME_FIELD part) const;
    static int GetFieldMaxValue(TIME_FIELD part);
    static int GetFieldUnitInSec(TIME_FIELD part);

    // hoursInDay 23 (an hour skipped), 24 or 25 (an hour repeated); rebuilds on a change.
    void SetDaylightSave(int hoursInDay, int changeHour);
    int CheckDaylightSave(int hour) const;
    void SetMinValue(QVariant minimum);
    QString GetMinValueStr() const;
    int GetCurrentTimeInSec() const;

protected:
    // Appends the entries of the format, the steps, the day and the minimum.
    void CreateItemList();
    // A time has no icon.
    bool AnyItemHasIcon() const override;

private:
    int m_hoursInDay = 24;
    int m_changeHour = 0;
    int m_steps[3] = {1, 1, 1};
    QVariant m_minimum;
    QList<TIME_FIELD> m_parts;
};
