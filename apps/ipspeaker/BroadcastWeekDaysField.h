#pragma once
// The weekdays of a weekly broadcast task: a menu field whose drop-down reads "Everyday",
// "Weekend", "Weekdays", a separator, then one checkable entry per day from Sunday to Saturday.
// The field keeps at least one day (an empty mask keeps the days it had); its text names the days
// chosen, or "Everyday" for all seven. Its value is the task's "weekly_day" mask: bit d is day d
// (WEEK_DAYS), 127 every day; "Weekend" chooses 65 and "Weekdays" 62. As a revertable it commits
// the mask. GUI thread only.

#include "widget/menu/BorvMenuField.h"

class BorvAction;

class BroadcastWeekDaysField : public BorvMenuField
{
    Q_OBJECT
public:
    enum WEEK_DAYS : int
    {
        SUNDAY = 0,
        MONDAY = 1,
        TUESDAY = 2,
        WEDNESDAY = 3,
        THURSDAY = 4,
        FRIDAY = 5,
        SATURDAY = 6,
    };
    static constexpr int kEveryDay = 127;
    static constexpr int kWeekend = 65;
    static constexpr int kWeekdays = 62;

    explicit BroadcastWeekDaysField(QWidget *parent = nullptr);

    int GetSelectWeeklyDaysFlags() const;
    void SetSelectWeeklyDaysFlags(int mask);
    bool IsDirty() override;
    void CommitChange() override;

    BorvAction *GetWeekendAction() const { return m_weekend; }
    BorvAction *GetWeekdaysAction() const { return m_weekdays; }

private:
    void InitAction();

    int m_committedMask = kEveryDay;
    BorvAction *m_weekend = nullptr;
    BorvAction *m_weekdays = nullptr;
};
