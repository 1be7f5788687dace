/*
 * Turns the rows of a drop-down panel into a JSON parameter set and tests single records against
 * such a set. Edits live in the widgets until a commit: GetUiFilterParams reads the widgets,
 * SlotUpdateCommittedParams stores the result in the panel, and GetFilterParams returns that
 * stored set. The panel's change and clear signals lead to slots that set the default flag, commit
 * and then announce, in that order. Label updates and task cache refreshes may also patch single
 * keys of the stored set, which keeps unapplied edits in other rows out of it.
 */
#include "apps/videoanalytics/VAHistoryFilter.h"

#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QToolTip>

#include "apps/log/FilterGrid.h"
#include "apps/videoanalytics/VALabelFilter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"

namespace VAHistoryFilterFile {

constexpr int kHfPanelOffset = 200;
constexpr int kHfFieldHeight = 32;

// Skipping empty parts turns an absent or empty value into an empty list, which IsRecEventVisible
// takes as no condition.
QStringList SplitList(const Json::Value &filter, const char *key)
{
    return QString::fromStdString(JsonIn(filter, key, "")).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

int PanelWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::FILTER_PANEL_WIDTH);
}

}  // namespace VAHistoryFilterFile

using namespace VAHistoryFilterFile;

VAHistoryFilter::VAHistoryFilter(QWidget *parent, BorvFilterButton *button, VATaskData *tasks)
    : QWidget(parent), m_tasks(tasks ? tasks : VAUtils::GetAppStore(parent))
{
    // Building the panel first gives the connections below their objects, and nothing it signals
    // while being filled reaches the commit slots.
    InitUi(button);
    hide();
    // Commits the initial widget state, so GetFilterParams has a full set before the user has
    // applied anything.
    SlotUpdateCommittedParams();
    connect(m_panel, &BorvFilterWidget::SigUpdateCommittedParams, this, &VAHistoryFilter::SlotUpdateCommittedParams);
    connect(m_panel, &BorvFilterWidget::SigFilterChanged, this, &VAHistoryFilter::SlotSetCondition);
    connect(m_panel, &BorvFilterWidget::SigFilterClear, this, &VAHistoryFilter::SlotClearCondition);
    connect(m_label, &VALabelFilter::SigCancelFilterLabel, this, &VAHistoryFilter::SlotCancelFilterLabel);
    // Without a cache the grid stays empty. The pointer also turns null if the cache is destroyed,
    // so the methods that use it later test it again.
    if (m_tasks) {
        connect(m_tasks.data(), &VATaskData::SigRefreshDone, this, &VAHistoryFilter::UpdateTaskGrid);
    }
}

VAHistoryFilter::~VAHistoryFilter() = default;

bool VAHistoryFilter::IsRecEventVisible(const Json::Value &record, const Json::Value &filter)
{
    const QStringList types = SplitList(filter, "analyze_type");
    const int locked = JsonIn(filter, "locked", 0);
    const int labelOper = JsonIn(filter, "labelOper", 0);
    const int systemLabel = JsonIn(filter, "systemLabel", 0);
    const int customLabel = JsonIn(filter, "customLabel", 0);
    const QString comment = QString::fromStdString(JsonIn(filter, "comment", ""));
    const long long startTime = JsonIn(filter, "startTime", 0LL);
    const long long endTime = JsonIn(filter, "endTime", 0LL);
    const QStringList tasks = SplitList(filter, "taskIdList");

    const int recType = JsonIn(record, "analyze_type", 0);
    const bool recLocked = JsonIn(record, "archived", false);
    const int recSystem = JsonIn(record, "systemLabel", 0);
    const int recCustom = JsonIn(record, "customLabel", 0);
    const long long recStart = JsonIn(record, "startTime", 0LL);
    const long long recStop = JsonIn(record, "stopTime", 0LL);
    const int recTask = JsonIn(record, "taskId", 0);
    // Tested up front so that the joins and conversions are skipped while debug logging is off.
    if (VTRY_LOG_ENABLED(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG,
                 "Filter[%s, %d, %d{%d %d}, %s, %lld, %lld, %s] Rec[%d, %d, {%d, %d} %lld, %lld, %d]",
                 qUtf8Printable(types.join(QLatin1Char(','))), locked, labelOper, systemLabel, customLabel,
                 qUtf8Printable(comment), startTime, endTime, qUtf8Printable(tasks.join(QLatin1Char(','))), recType,
                 int(recLocked), recSystem, recCustom, recStart, recStop, recTask);
    }

    // Whole entries are compared, not substrings: type 1 does not pass a list of "11,12".
    if (!types.isEmpty() && !types.contains(QString::number(recType))) {
        return false;
    }
    // With "locked" 2 the right side is true and only locked records stay; with 1 it is false and
    // only unlocked ones stay. 0 skips the test.
    if (locked != 0 && recLocked != (locked == kLockedYes)) {
        return false;
    }
    // Labels are bit masks, and one common bit in either mask is enough: a filter of 6 matches a
    // record of 4, a filter of 1 does not. With both filter masks 0 nothing is shared, so
    // "include" hides every record and "exclude" hides none.
    const bool sharesLabel = (systemLabel & recSystem) != 0 || (customLabel & recCustom) != 0;
    if ((labelOper == VALabelFilter::kOperInclude && !sharesLabel) ||
        (labelOper == VALabelFilter::kOperExclude && sharesLabel)) {
        return false;
    }
    if (!comment.isEmpty() &&
        !QString::fromStdString(JsonIn(record, "comment", "")).contains(comment, Qt::CaseInsensitive)) {
        return false;
    }
    // The whole result must lie inside the range, bounds included. For 100 to 200, a record of 100
    // to 200 passes and one of 150 to 201 does not. A record whose stop time is 0 passes any
    // positive end bound.
    if (startTime != 0 && startTime > recStart) {
        return false;
    }
    if (endTime != 0 && endTime < recStop) {
        return false;
    }
    // The "-1" that stands for no ticked task is a list of one entry, not an empty list, so it
    // hides the results of every task with another id instead of letting all pass.
    return tasks.isEmpty() || tasks.contains(QString::number(recTask));
}

void VAHistoryFilter::InitUi(BorvFilterButton *button)
{
    // Parented to its button, the panel drops down from it.
    m_panel = new BorvFilterWidget(button ? static_cast<QWidget *>(button) : parentWidget(), false);
    m_panel->SetFilterUIOffset(kHfPanelOffset);
    m_panel->SetFieldWidth(PanelWidth());
    InitType();
    InitLock();
    InitLabel();
    InitComment();
    InitDate();
    InitTaskGrid();
    // Has to come last: it dereferences the type, lock, label and comment fields, which are null
    // until their Init methods have run.
    RetranslateUi();
}

void VAHistoryFilter::InitType()
{
    m_type = new BorvMultiSelectField(m_panel->GetColumnWidget(0), false);
    m_type->MenuAddModeAll(StrTable::vtry_common_categ_all_types);
    m_type->MenuAddSeparator();
    for (const QPair<int, QString> &type : VAUtils::GetAnalyticsTypeIdPairPairList()) {
        m_type->MenuAddMode(type.first, type.second);
    }
    // Called once the menu holds the "all" entry, the separator and every type; a type added to
    // the list must go in above this line.
    m_type->Setup();
    m_type->Reset();
    m_panel->AddFilterWidget(0, StrTable::vtry_common_application, m_type, true);
}

void VAHistoryFilter::InitLock()
{
    m_lock = new BorvComboBox(m_panel->GetColumnWidget(0));
    const QList<QPair<StrTable::StringID, int>> items{{StrTable::vtry_common_common_yes, kLockedYes},
                                                      {StrTable::vtry_common_common_no, kLockedNo}};
    for (const auto &entry : items) {
        // The item's data is the value that ends up in "locked", so the order of the entries can
        // change without affecting the filter.
        m_lock->addItem(StrTable::LoadStr(entry.first), entry.second);
        // addItem appends, so the last row is the new one. The string id is stored next to the
        // text because the text alone could not be loaded again in another language.
        const int row = m_lock->count() - 1;
        m_lock->setItemData(row, int(entry.first), COMBO_ROLE_STR_ID);
        m_lock->setItemData(row, int(entry.first), COMBO_ROLE_SECONDARY_STR_ID);
    }
    m_lock->Reset();
    m_panel->AddFilterWidget(0, StrTable::event_event_status_locked, m_lock, true);
}

void VAHistoryFilter::InitLabel()
{
    m_label = new VALabelFilter(m_panel->GetColumnWidget(0));
    m_panel->AddFilterWidget(0, StrTable::video_analytics_event_label, m_label, true);
}

void VAHistoryFilter::InitComment()
{
    m_comment = new BorvLineEdit(m_panel->GetColumnWidget(0), VTYPE_NONE, false, 0);
    m_panel->AddFilterWidget(0, StrTable::video_analytics_comment_keywords, m_comment, true);
}

void VAHistoryFilter::InitDate()
{
    m_start = new BorvDateTimeField(m_panel->GetColumnWidget(0));
    m_end = new BorvDateTimeField(m_panel->GetColumnWidget(0));
    for (BorvDateTimeField *field : {m_start, m_end}) {
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->setMinimumHeight(kHfFieldHeight);
    }
    // Moves only the end's date, one day past the start's, so the initial range is not empty.
    m_end->GetDateField()->ResetWithDateOffset(1);
    m_restrict = new BorvDateRestrict(this);
    m_restrict->SetDate(m_start->GetDateField(), m_end->GetDateField(), 1);
    m_restrict->SetTime(m_start->GetTimeField(), m_end->GetTimeField());
    m_panel->AddFilterWidget(0, StrTable::event_event_time_from, m_start, true);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_to, m_end, true);
    // The panel asks this before it applies; a false answer keeps the edits uncommitted.
    m_panel->SetApplyCheck([this]() { return CheckTimeRange(); });
    // The refusal depends on all four parts of the range, so a change to any of them withdraws it,
    // even though only the end is marked.
    for (BorvDateTimeField *field : {m_start, m_end}) {
        connect(field->GetTimeField(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &VAHistoryFilter::ClearRangeRefusal);
        connect(field->GetDateField(), &BorvDateField::SigDateChanged, this, &VAHistoryFilter::ClearRangeRefusal);
    }
}

void VAHistoryFilter::ClearRangeRefusal()
{
    // The stored words double as the flag that the fields are marked. Leaving early keeps ordinary
    // date edits from resetting field states or hiding a tooltip that belongs to something else.
    if (m_rangeRefusal.isEmpty()) {
        return;
    }
    m_rangeRefusal.clear();
    m_end->GetDateField()->SetLegal(true);
    m_end->GetDateField()->SetErrorText(QString());
    m_end->GetTimeField()->SetErrorText(QString());
    m_end->GetTimeField()->SetStatus(true);
    QToolTip::hideText();
}

bool VAHistoryFilter::CheckTimeRange()
{
    // Clears the previous verdict before the early returns, so a mark does not outlive the time
    // row that was switched off to get past it.
    ClearRangeRefusal();
    if (!IsRowOn(m_start) || !IsRowOn(m_end)) {
        return true;
    }
    const qint64 start = m_start->GetUtcTimestamp(false);
    const qint64 end = m_end->GetUtcTimestamp(false);
    // A negative timestamp is not judged here. Equal times are refused: 10:00 to 10:00 fails,
    // 10:00 to 10:01 passes.
    if (start < 0 || end < 0 || end > start) {
        return true;
    }
    m_rangeRefusal = StrTable::LoadStr(StrTable::video_analytics_time_range_empty)
                         .replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::event_event_time_to))
                         .replace(QStringLiteral("{1}"), StrTable::LoadStr(StrTable::event_event_time_from));
    // Marked on the panel itself, the words shown at the field at once: a message box would
    // take the focus, and the panel closes on losing it, reverting the edits.
    m_end->GetDateField()->SetErrorText(m_rangeRefusal);
    m_end->GetDateField()->SetLegal(false);
    BorvTimeField *endTime = m_end->GetTimeField();
    endTime->SetErrorText(m_rangeRefusal);
    endTime->SetStatus(false);
    endTime->setFocus(Qt::OtherFocusReason);
    // The tooltip is placed from the field's screen position, which means nothing while the field
    // is not shown; GetRangeRefusal returns the words either way.
    if (endTime->isVisible()) {
        QToolTip::showText(endTime->mapToGlobal(QPoint(0, endTime->height())), m_rangeRefusal, endTime);
    }
    return false;
}

void VAHistoryFilter::InitTaskGrid()
{
    m_taskGrid = new FilterGrid(m_panel->GetColumnWidget(1));
    m_taskGrid->setFixedWidth(PanelWidth());
    m_taskGrid->SetConditionStrId(StrTable::video_analytics_task);
    m_taskGrid->SetTextColHeaderStr(StrTable::LoadStr(StrTable::video_analytics_task));
    m_panel->AddFilterWidget(1, StrTable::video_analytics_task, m_taskGrid, true, true);
    // Every task starts ticked, and the commit makes that the grid's settled state, so that
    // UpdateTaskGrid's later IsDirty test does not count this first fill.
    FillTaskGrid({}, true);
    m_taskGrid->CommitChange();
}

// A field the panel has no check box for counts as off.
bool VAHistoryFilter::IsRowOn(QWidget *field) const
{
    BorvCheckBox *box = m_panel->GetFilterCheckbox(field);
    return box && box->isChecked();
}

// A row that is off leaves its key out instead of writing a neutral value, and IsRecEventVisible
// reads a missing key as no condition. The task list is the exception and is written whatever the
// state of its row.
Json::Value VAHistoryFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    if (IsRowOn(m_type)) {
        params["analyze_type"] = m_type->GetSelectedModesNumStr().toStdString();
    }
    if (IsRowOn(m_lock)) {
        params["locked"] = m_lock->GetCurrentData(kLockedYes).toInt();
    }
    if (IsRowOn(m_label)) {
        m_label->GetUiFilterParams(params);
    }
    if (IsRowOn(m_comment)) {
        params["comment"] = m_comment->text().toStdString();
    }
    if (IsRowOn(m_start)) {
        params["startTime"] = Json::Int64(m_start->GetUtcTimestamp(false));
    }
    if (IsRowOn(m_end)) {
        params["endTime"] = Json::Int64(m_end->GetUtcTimestamp(false));
    }
    params["taskIdList"] = m_taskGrid->GetValueStr().toStdString();
    return params;
}

// Returns what was last committed; edits still open in the panel show only in GetUiFilterParams.
Json::Value VAHistoryFilter::GetFilterParams() const
{
    return m_panel->GetCommittedParams();
}

void VAHistoryFilter::SlotUpdateCommittedParams()
{
    m_panel->SetCommittedParams(GetUiFilterParams());
}

void VAHistoryFilter::SlotSetCondition()
{
    // Flag and parameters are updated before the signal, so a receiver that calls IsDefaultParam
    // or GetFilterParams already sees the new state.
    m_default = false;
    SlotUpdateCommittedParams();
    emit SigConditionChange();
}

// Mirrors SlotSetCondition but announces through its own signal, so a receiver must connect to
// both to follow every change.
void VAHistoryFilter::SlotClearCondition()
{
    m_default = true;
    SlotUpdateCommittedParams();
    emit SigClearCondition();
}

void VAHistoryFilter::Reset()
{
    m_panel->Reset();
}

void VAHistoryFilter::SetConditionBtns(BorvConditionBar *bar)
{
    m_panel->SetConditionButtons(bar);
}

void VAHistoryFilter::SlotUpdateLabelOption(const QList<RecLabel> &labels)
{
    // Read before the update, because UpdateCustomLabel can end in SlotCancelFilterLabel, which
    // switches the row off. On before and off afterwards is how the dropped condition is
    // recognised below.
    const bool wasOn = IsRowOn(m_label);
    m_label->UpdateCustomLabel(labels, !wasOn);
    // With no label to choose from, the row cannot be switched on.
    m_panel->SetCompCheckBoxEnabled(m_label, m_label->GetAllModeCnt() > 0);
    // A dropped label condition has committed and announced the change already. Else the
    // committed labels lose those no longer shown; rows edited in an open panel but not
    // applied stay uncommitted.
    if (!m_default && !(wasOn && !IsRowOn(m_label))) {
        // Works on a copy of the committed set and not on the widgets. "labelOper" is in it only
        // if the label row was on at the last commit; otherwise there is nothing to mask.
        Json::Value params = m_panel->GetCommittedParams();
        if (params.isObject() && params.isMember("labelOper")) {
            m_label->MaskShownLabels(params);
            m_panel->SetCommittedParams(params);
        }
        emit SigConditionChange();
    }
}

void VAHistoryFilter::SlotTodayEvtCntClicked(int taskId)
{
    // The reset comes first because it would undo the ticks below. It also puts the time fields
    // back to today and the next day, so for task 7 the commit holds today's range and a
    // "taskIdList" of "7".
    m_panel->Reset();
    m_panel->SetCompCheckBoxCheck(m_start, true);
    m_panel->SetCompCheckBoxCheck(m_end, true);
    m_panel->SetCompCheckBoxCheck(m_taskGrid, true);
    m_taskGrid->SetCheckAndUncheckOther({taskId});
    // Commits, and through SigFilterChanged clears the default flag and announces the change.
    m_panel->ProcCommitChange();
}

// Committing before hiding matters: the panel reverts uncommitted edits when it closes, which
// would switch the label row on again.
void VAHistoryFilter::SlotCancelFilterLabel()
{
    m_panel->SetCompCheckBoxCheck(m_label, false);
    m_panel->ProcCommitChange();
    m_panel->Hide();
}

// Rebuilds the rows from the cache, so a ticked id that has left it simply vanishes: with tasks 3
// and 5 cached and 5 and 9 ticked, row 3 is unticked, row 5 ticked and 9 gone.
void VAHistoryFilter::FillTaskGrid(const QList<int> &ticked, bool tickAll)
{
    // Removes the rows but keeps the columns and their headers, which clear() on the model would
    // drop. It runs before the cache test, so a missing cache leaves an empty grid and not a stale
    // one.
    m_taskGrid->GetModel()->setRowCount(0);
    if (!m_tasks) {
        return;
    }
    const QSet<int> tickedSet(ticked.cbegin(), ticked.cend());
    for (const QPair<QString, int> &task : m_tasks->GetNameIdList()) {
        m_taskGrid->AddRow(tickAll || tickedSet.contains(task.second), task.second, task.first);
    }
}

// Follows the task cache in three cases: the row is off, so all tasks are listed again; no ticked
// task is left, so the row is turned off; or the remaining ticks are carried over to the new rows.
void VAHistoryFilter::UpdateTaskGrid()
{
    if (!m_tasks) {
        return;
    }
    if (!IsRowOn(m_taskGrid)) {
        FillTaskGrid({}, true);
        m_taskGrid->CommitChange();
        // Every task again; rows edited in an open panel but not applied stay uncommitted.
        Json::Value params = m_panel->GetCommittedParams();
        // Assigning by key is an error in jsoncpp on a value that is neither an object nor null,
        // so anything else is replaced by an empty object.
        if (!params.isObject()) {
            params = Json::Value(Json::objectValue);
        }
        // Only this key is replaced. When task 8 joins 3 and 5, the list grows to name all three,
        // and no signal is emitted from here.
        params["taskIdList"] = m_taskGrid->GetValueStr().toStdString();
        m_panel->SetCommittedParams(params);
        return;
    }
    // Must be read before FillTaskGrid, which deletes the rows that hold the ticks.
    const QList<int> ticked = m_taskGrid->GetValueList();
    bool anyLeft = false;
    for (int id : ticked) {
        anyLeft = anyLeft || m_tasks->GetMap().contains(id);
    }
    // Reached when every ticked task is gone, and also when none was ticked. The row is switched
    // off and the grid filled before the commit, so the committed list names all the tasks now in
    // the cache.
    if (!anyLeft) {
        m_panel->SetCompCheckBoxCheck(m_taskGrid, false);
        FillTaskGrid({}, true);
        m_panel->ProcCommitChange();
        m_panel->Hide();
        return;
    }
    FillTaskGrid(ticked, false);
    // A refresh that leaves the grid unchanged neither commits nor closes a panel the user may
    // have open.
    if (m_taskGrid->IsDirty()) {
        m_panel->ProcCommitChange();
        m_panel->Hide();
    }
}

void VAHistoryFilter::RetranslateUi()
{
    m_panel->RetranslateUi();
    m_type->RetranslateUi();
    m_lock->RetranslateUi();
    m_label->RetranslateUi();
    // InitComment sets no name, so this call from InitUi gives the field its first one and later
    // calls replace it in the current language.
    m_comment->SetConditionName(StrTable::LoadStr(StrTable::video_analytics_comment_keywords));
}
