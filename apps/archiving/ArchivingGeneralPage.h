#pragma once
// The "General" page of an archiving task: the name, the task type (run once, at once or at a
// chosen time, or on the weekly schedule) and the weekly execution schedule.
//
// Contract:
// - Export gives "name", "type" (1 once at once, 2 once at "execTime", 3 scheduled), "execTime"
//   (UTC seconds; in edit mode the imported value unchanged) and "schedule" (336 digits).
// - Import shows types 3 and 4 as scheduled (written back as 3), a positive "execTime" as "at a
//   specified time"; a time of day off the 15-minute list is added to it. Import commits.
// - Locked while the name is blank, longer than 32, illegal, or another task's name. In edit
//   mode only the name and the schedule can change. Name edits and type changes are raised on
//   the page manager (SigTaskNameChanged, SigTaskTypeChanged). GUI thread only.

#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ArchivingPageMgr;
class ArchivingSchedulePicker;
class BorvComboBox;
class BorvDateTimeField;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;

class ArchivingGeneralPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    ArchivingGeneralPage(QWidget *parent, ArchivingPageMgr *mgr);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    bool IsScheduleTask() const;
    bool IsOneTimeTask() const;
    QString GetTaskName() const;
    int GetTaskType() const;
    int GetExecTm() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetTypeCombo() const { return m_typeCombo; }
    BorvComboBox *GetExecCombo() const { return m_execCombo; }
    BorvDateTimeField *GetDateTimeField() const { return m_dateTime; }
    ArchivingSchedulePicker *GetSchedule() const { return m_schedule; }
    BorvFieldSet *GetScheduleSet() const { return m_scheduleSet; }

public slots:
    void SlotUpdateVisibility();

private:
    int TypeValue() const;
    int ExecValue() const;

    ArchivingPageMgr *m_mgr = nullptr;
    BorvFieldSet *m_infoSet = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_typeCombo = nullptr;
    BorvElideLabel *m_execLabel = nullptr;
    BorvComboBox *m_execCombo = nullptr;
    BorvDateTimeField *m_dateTime = nullptr;
    BorvFieldSet *m_scheduleSet = nullptr;
    ArchivingSchedulePicker *m_schedule = nullptr;
    int m_storedExecTime = 0;
};
