#pragma once
// STAND-IN: the least broadcast settings page, until the broadcast pages land (they replace this
// file and keep its calls). For a task: once (a date and time) or weekly (days and a time of
// day, chosen in BroadcastWeekDaysField, every day at first); for a schedule: the weekly
// half-hour grid; for both, "Times" (1 to 100). Export writes "schedule", "task_mode", "times",
// "weekly_day", "weekly_time" ("hour:minute") and "one_time_date" (UTC seconds). It follows the type on
// the information page. Changes are what differs from the values last committed. GUI thread
// only.

#include <QList>
#include <QWidget>

#include <json/json.h>

#include "widget/BorvRevertable.h"

class BroadcastWeekDaysField;
class BorvComboBox;
class BorvLineEdit;
class BorvSchedulePicker;
class IpSpeakerBroadcastPageMgr;
class QDateTimeEdit;
class QLabel;
class QTimeEdit;

class IpSpeakerBroadcastPageSetting : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    IpSpeakerBroadcastPageSetting(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    void Export(Json::Value &task) const;
    void Import(const Json::Value &task);
    bool IsLegal() const;
    void ValidateLineEdit();

    BorvComboBox *GetModeCombo() const { return m_mode; }
    BorvLineEdit *GetTimesEdit() const { return m_times; }
    QDateTimeEdit *GetDateEdit() const { return m_date; }
    QTimeEdit *GetTimeEdit() const { return m_time; }
    BroadcastWeekDaysField *GetDaysField() const { return m_days; }
    BorvSchedulePicker *GetSchedulePicker() const { return m_schedule; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

public slots:
    void SlotUpdateVisible();

private:
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    BorvComboBox *m_mode = nullptr;
    BorvLineEdit *m_times = nullptr;
    QDateTimeEdit *m_date = nullptr;
    QTimeEdit *m_time = nullptr;
    BroadcastWeekDaysField *m_days = nullptr;
    QWidget *m_modeRow = nullptr;
    QWidget *m_onceRow = nullptr;
    QWidget *m_weeklyRow = nullptr;
    BorvSchedulePicker *m_schedule = nullptr;
    QLabel *m_dayNote = nullptr;
    Json::Value m_committed;
};
