#pragma once
// The broadcast's "Settings" page, in the edit window and the add wizard. A stack of two
// sub-pages follows the type on the information page: a task plays once (a date, an hour and a
// minute) or weekly (days chosen in BroadcastWeekDaysField, every day at first, and the same
// hour and minute), "Times" times (1 to 100); a schedule plays in the marked half hours of a
// week. Export writes all six keys whatever the type: "schedule", "task_mode", "times",
// "weekly_day", "weekly_time" ("HH:mm") and "one_time_date" (UTC seconds of the date and time in
// the zone the client shows times in). A date and time that this unsigned count cannot hold
// marks the date field illegal (where it applies) and is written as 0, never as a wrapped
// number. Changes: the task fields while a task is shown, the schedule while a schedule is.
// GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"

class BroadcastWeekDaysField;
class BorvComboBox;
class BorvDateField;
class BorvLineEdit;
class BorvScheduleLegend;
class BorvSchedulePicker;
class BorvTimeField;
class IpSpeakerBroadcastPageMgr;
class QStackedWidget;

class IpSpeakerBroadcastPageSetting : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kTimesMax = 100;

    IpSpeakerBroadcastPageSetting(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    void Export(Json::Value &task) const;
    void Import(const Json::Value &task);
    bool IsLegal() const;
    void ValidateLineEdit();
    void RetranslateUi() {}

    // The one-time date and time in UTC seconds; TimeInfo::kInvalidUtc when out of range.
    unsigned OneTimeUtc() const;

    BorvComboBox *GetModeCombo() const { return m_mode; }
    BorvLineEdit *GetTimesEdit() const { return m_times; }
    BorvDateField *GetDateField() const { return m_date; }
    BorvTimeField *GetHourField() const { return m_hour; }
    BorvTimeField *GetMinuteField() const { return m_minute; }
    BroadcastWeekDaysField *GetDaysField() const { return m_days; }
    BorvSchedulePicker *GetSchedulePicker() const { return m_schedule; }
    QStackedWidget *GetStack() const { return m_stack; }
    QWidget *GetTaskPage() const { return m_taskPage; }
    QWidget *GetSchedulePage() const { return m_schedulePage; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

public slots:
    void SlotUpdateSettingType();
    void SlotUpdateTaskType();

private:
    void InitUi();
    bool IsTaskShown() const;
    bool IsOneTimeTask() const;

    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_taskPage = nullptr;
    BorvComboBox *m_mode = nullptr;
    BorvLineEdit *m_times = nullptr;
    BorvDateField *m_date = nullptr;
    BroadcastWeekDaysField *m_days = nullptr;
    BorvTimeField *m_hour = nullptr;
    BorvTimeField *m_minute = nullptr;
    QWidget *m_schedulePage = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_schedule = nullptr;
};
