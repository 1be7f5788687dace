#pragma once
// The general page of a time-lapse task: name, camera, task type (scheduled or one-time), the
// recording range of a one-time task, the stream profile of a scheduled task, and the weekly
// schedule.
//
// Contract: the page is built with the presets of a new task (scheduled, every half hour on,
// the range from a month ago) and Import overwrites and commits them. The name must be a legal
// name of at most 64 characters that no other task of the server has (case-sensitive); the page
// is locked while the name or the camera choice is illegal (no camera on the server). Editing
// an existing task fixes its camera (the list then holds that camera alone), type and range;
// ApplyOneTimeUi also fixes the schedule of a saved one-time task. The camera list follows the type (a one-time task also offers the
// server's deleted cameras, whose recordings may remain), the profile list the camera (always
// back to balanced). SigTaskNameChanged when the name's editing ends, SigTaskTypeChanged on
// every type change. GUI thread only.

#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ArchivingSchedulePicker;
class BorvComboBox;
class BorvDateTimeField;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class QDateTime;
class TimeLapsePageMgr;

class TimeLapseGeneralPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    TimeLapseGeneralPage(QWidget *parent, TimeLapsePageMgr *mgr);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    QString GetTaskName() const;
    int GetCamId() const;
    bool IsScheduleTask() const;
    bool IsOneTimeTask() const;
    int GetRecStartTime() const;
    int GetRecEndTime() const;
    QString GetSchedule() const;
    void ApplyOneTimeUi();
    void LoadCamera();
    void UpdateVisibility();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetCameraCombo() const { return m_cameraCombo; }
    BorvComboBox *GetTypeCombo() const { return m_typeCombo; }
    BorvComboBox *GetProfileCombo() const { return m_profileCombo; }
    BorvDateTimeField *GetFromField() const { return m_fromField; }
    BorvDateTimeField *GetToField() const { return m_toField; }
    ArchivingSchedulePicker *GetSchedulePicker() const { return m_schedule; }
    BorvFieldSet *GetScheduleSet() const { return m_scheduleSet; }
    BorvElideLabel *GetFromLabel() const { return m_fromLabel; }
    BorvElideLabel *GetProfileLabel() const { return m_profileLabel; }

signals:
    void SigTaskNameChanged();
    void SigTaskTypeChanged();

public slots:
    void SlotUpdateStreamProfile();

private:
    void InitUi();
    void InitSignal();
    int ServerOfPage() const;
    int UtcOf(const BorvDateTimeField *field) const;
    static void SetTime(BorvDateTimeField *field, const QDateTime &time);

    TimeLapsePageMgr *m_mgr = nullptr;
    BorvFieldSet *m_infoSet = nullptr;
    BorvFieldSet *m_scheduleSet = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvElideLabel *m_cameraLabel = nullptr;
    BorvComboBox *m_cameraCombo = nullptr;
    BorvElideLabel *m_typeLabel = nullptr;
    BorvComboBox *m_typeCombo = nullptr;
    BorvElideLabel *m_fromLabel = nullptr;
    BorvDateTimeField *m_fromField = nullptr;
    BorvElideLabel *m_toLabel = nullptr;
    BorvDateTimeField *m_toField = nullptr;
    BorvElideLabel *m_profileLabel = nullptr;
    BorvComboBox *m_profileCombo = nullptr;
    ArchivingSchedulePicker *m_schedule = nullptr;
};
