#pragma once
// The filter of the detection results tab. It owns the drop-down panel of the tab's filter
// button and stays hidden itself. Rows, each behind an enabling check box: "Application" (analyze
// types), "Locked" ("Yes" 2, "No" 1), "Label" (VALabelFilter), "Comment Keywords", "From" and
// "To" (kept ordered; today and the next day, each from midnight, after a reset), and in the
// right column "Task" (one row per task of the app's task cache).
//
// Committed parameters (the filter of every result request and of the push visibility test):
// "analyze_type" (the selected types joined by ","), "locked", "labelOper", "systemLabel",
// "customLabel", "comment" (UTF-8), "startTime" and "endTime" (UTC seconds) while their row is
// on; "taskIdList" always: the ticked task ids joined by ",", every task while the row is off,
// "-1" with none ticked. They change only on a commit: the panel's OK, a reset, a closed
// condition, the today's-count shortcut, a label update outside the default state, or a task
// update that drops the task condition. IsDefaultParam is true after the conditions were
// cleared and false after they were set. A task leaving the cache leaves the grid; when no
// ticked task is left the task row turns off rather than match nothing; the same for the label
// row when no label is left selected. GUI thread only.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/recording/RecLabel.h"

class BorvComboBox;
class BorvConditionBar;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvFilterWidget;
class BorvLineEdit;
class BorvMultiSelectField;
class FilterGrid;
class VALabelFilter;
class VATaskData;

class VAHistoryFilter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLockedYes = 2;
    static constexpr int kLockedNo = 1;

    // tasks: the task cache the grid follows; null takes the app window's (VAUtils::GetAppStore).
    VAHistoryFilter(QWidget *parent, BorvFilterButton *button, VATaskData *tasks = nullptr);
    ~VAHistoryFilter() override;

    // Whether a result record (a push's, outside input: members of another type read as their
    // defaults) passes a parameter set of the filter: its type among "analyze_type", its lock
    // ("archived") as "locked" asks, its labels by "labelOper", "comment" found in its remark
    // (case ignored), starting at or after "startTime", stopping at or before "endTime", its
    // task among "taskIdList". An absent, empty or 0 condition passes every record.
    static bool IsRecEventVisible(const Json::Value &record, const Json::Value &filter);

    Json::Value GetFilterParams() const;
    Json::Value GetUiFilterParams() const;
    void Reset();
    void SetConditionBtns(BorvConditionBar *bar);
    bool IsDefaultParam() const { return m_default; }
    void RetranslateUi();

    BorvFilterWidget *GetPanel() const { return m_panel; }
    BorvMultiSelectField *GetTypeField() const { return m_type; }
    BorvComboBox *GetLockField() const { return m_lock; }
    VALabelFilter *GetLabelFilter() const { return m_label; }
    BorvLineEdit *GetCommentField() const { return m_comment; }
    BorvDateTimeField *GetStartField() const { return m_start; }
    BorvDateTimeField *GetEndField() const { return m_end; }
    FilterGrid *GetTaskGrid() const { return m_taskGrid; }
    // Whether a row's check box is ticked.
    bool IsRowOn(QWidget *field) const;
    // The words of the last refused OK (an empty time range), else empty.
    QString GetRangeRefusal() const { return m_rangeRefusal; }

signals:
    void SigConditionChange();
    void SigClearCondition();

public slots:
    void SlotUpdateCommittedParams();
    void SlotSetCondition();
    void SlotClearCondition();
    void SlotUpdateLabelOption(const QList<RecLabel> &labels);
    void SlotTodayEvtCntClicked(int taskId);
    void SlotCancelFilterLabel();
    void UpdateTaskGrid();

private:
    void InitUi(BorvFilterButton *button);
    void InitType();
    void InitLock();
    void InitLabel();
    void InitComment();
    void InitDate();
    void InitTaskGrid();
    void FillTaskGrid(const QList<int> &ticked, bool tickAll);
    // With both time rows on, the end must lie after the start; else the end's time is marked,
    // focused and named in a message, and false keeps the panel from committing.
    bool CheckTimeRange();
    void ClearRangeRefusal();

    QPointer<VATaskData> m_tasks;
    BorvFilterWidget *m_panel = nullptr;
    BorvMultiSelectField *m_type = nullptr;
    BorvComboBox *m_lock = nullptr;
    VALabelFilter *m_label = nullptr;
    BorvLineEdit *m_comment = nullptr;
    BorvDateTimeField *m_start = nullptr;
    BorvDateTimeField *m_end = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
    FilterGrid *m_taskGrid = nullptr;
    bool m_default = true;
    QString m_rangeRefusal;
};
