#pragma once
// The "Recording" page of an archiving task: which source recordings the task copies. A
// one-time task takes a start and an end; a scheduled task a start, or everything from the
// first recording. A weekly schedule picks the half hours whose recordings are archived.
//
// Contract:
// - A delayed page: its widgets are built when it is first shown. Until then Import keeps the
//   task and Export gives back exactly its "recStartTm", "recEndTm" and "recSchedule".
// - Export gives "recStartTm" and "recEndTm" (UTC seconds; a scheduled task's end is 0, from the
//   first recording its start is 0) and "recSchedule" (336 digits). In edit mode the range
//   cannot change: both stored times are written back as they were imported, seconds and all.
// - IsRangeValid: a scheduled task always; a one-time task when its start is before its end.
//   GUI thread only.

#include <QString>

#include <json/json.h>

#include "strings/StrTable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/tab/BorvDelayInitPage.h"

class ArchivingPageMgr;
class ArchivingSchedulePicker;
class BorvDateTimeField;
class BorvFieldSet;
class BorvRadioButton;
class QLabel;
class QStackedLayout;

enum UI_STRING_ID : int
{
    UI_FROM_REC_START = 0,
    UI_TO_REC_END = 1,
    UI_FROM_FIRST_REC = 2,
    UI_START_DATETIME = 3,
    UI_FROM_FIRST_REC_ALT = 4,
    UI_STOP_DATETIME = 5,
};

StrTable::StringID GetStringID(UI_STRING_ID id);

class ArchivingRecordingPage : public BorvDelayInitPage, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    ArchivingRecordingPage(QWidget *parent, ArchivingPageMgr *mgr);

    void Import(const Json::Value &task);
    Json::Value Export() const;
    void UpdateRangeFldSet();
    void UpdateSchedule();
    int GetRecStartTm() const;
    int GetRecEndTm() const;
    bool IsRangeValid() const;
    QString GetRecSchedule() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override { return false; }

    BorvDateTimeField *GetStartField() const { return m_start; }
    BorvDateTimeField *GetEndField() const { return m_end; }
    BorvDateTimeField *GetScheduledStartField() const { return m_schedStart; }
    BorvRadioButton *GetFromStartRadio() const { return m_fromStart; }
    BorvRadioButton *GetFromFirstRadio() const { return m_fromFirst; }
    ArchivingSchedulePicker *GetSchedule() const { return m_schedule; }
    BorvFieldSet *GetRangeSet() const { return m_rangeSet; }
    QStackedLayout *GetRangeStack() const { return m_stack; }

private:
    void Init();
    void InitArchRangeFldSet();
    QWidget *InitArchRangeContent(QWidget *parent, bool edit);
    void InitRecTimeFldSet();
    bool IsScheduled() const;
    static int FieldTime(const BorvDateTimeField *field);
    static void ShowTime(BorvDateTimeField *field, int utc);

    ArchivingPageMgr *m_mgr = nullptr;
    BorvFieldSet *m_rangeSet = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvDateTimeField *m_start = nullptr;
    BorvDateTimeField *m_end = nullptr;
    QLabel *m_oneTimeHint = nullptr;
    BorvRadioButton *m_fromStart = nullptr;
    BorvDateTimeField *m_schedStart = nullptr;
    BorvRadioButton *m_fromFirst = nullptr;
    QLabel *m_scheduledHint = nullptr;
    BorvFieldSet *m_recTimeSet = nullptr;
    ArchivingSchedulePicker *m_schedule = nullptr;
    int m_storedStart = 0;
    int m_storedEnd = 0;
};
