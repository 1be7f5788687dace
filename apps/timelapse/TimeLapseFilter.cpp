/*
 * Builds the recordings filter and turns its fields into JSON parameters. The values on screen and
 * the committed ones are kept apart: GetUiFilterParams reads the fields, SlotUpdateCommittedParams
 * stores that result, and GetFilterParams returns only what was stored. The source always takes
 * part, while the lock state and the two times count only when their check box is ticked.
 */
#include "apps/timelapse/TimeLapseFilter.h"

#include "skin/Skin.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"

namespace TimeLapseFilterFile {

constexpr int kDateTimeHeight = 32;

}  // namespace TimeLapseFilterFile

TimeLapseFilter::TimeLapseFilter(BorvFilterButton *button, int serverId)
    : BorvFilterWidget(button, false), m_serverId(serverId)
{
    using namespace TimeLapseFilterFile;
    SetFieldWidth(GetSkinInstance()->GetInt(SKIN_MODULE::TIME_LAPSE, SKIN_TIME_LAPSE::REC_TAB_FILTER_FIELD_W));

    m_source = new BorvComboBox(this);
    // Without a cache the map stays empty and the source box offers only the "all tasks" entry.
    // With one, the tasks are listed by ascending id, the order of QMap.
    QMap<int, QString> tasks;
    if (const BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        const QMap<int, TimeLapseTaskInfo> map = cache->GetTaskMap(serverId);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            tasks.insert(it.key(), it.value().name);
        }
    }
    UpdateSource(tasks);
    AddFilterWidget(0, StrTable::vtry_common_source, m_source, false);

    m_locked = new BorvComboBox(this);
    for (const auto &item : {std::make_pair(StrTable::vtry_common_common_yes, kLocked),
                             std::make_pair(StrTable::vtry_common_common_no, kUnlocked)}) {
        m_locked->addItem(StrTable::LoadStr(item.first), item.second);
        // The string id is kept beside the text, on the item just added (count() - 1), so the
        // entry can be tied to its string when the language changes.
        m_locked->setItemData(m_locked->count() - 1, int(item.first), COMBO_ROLE_STR_ID);
    }
    m_locked->Reset();
    AddFilterWidget(0, StrTable::event_event_status_locked, m_locked, true);

    m_from = new BorvDateTimeField(this);
    m_from->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_from->setMinimumHeight(kDateTimeHeight);
    m_to = new BorvDateTimeField(this);
    m_to->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_to->setMinimumHeight(kDateTimeHeight);
    m_to->GetDateField()->ResetWithDateOffset(1);
    AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
    m_restrict = new BorvDateRestrict(this);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());

    RetranslateUi();
    hide();
    // Commits the initial fields once, so that GetFilterParams has a lapseId before the user has
    // applied anything. All fields must exist by now, because they are read here.
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &TimeLapseFilter::SlotUpdateCommittedParams);
}

TimeLapseFilter::~TimeLapseFilter() = default;

void TimeLapseFilter::UpdateSource(const QMap<int, QString> &tasks)
{
    // The choice is remembered by task id, not by row, since rows move when tasks come or go. An
    // empty box, as on the first call, counts as -1, the id of "all tasks".
    const int chosen = m_source->count() > 0 ? m_source->currentData().toInt() : -1;
    // Keeps clearing and refilling from being reported as choices of the user.
    const QSignalBlocker block(m_source);
    m_source->clear();
    m_source->addItem(StrTable::LoadStr(StrTable::time_lapse_task_all), -1);
    m_source->setItemData(0, int(StrTable::time_lapse_task_all), COMBO_ROLE_STR_ID);
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        m_source->addItem(it.value(), it.key());
    }
    const int index = m_source->findData(chosen);
    // A task that is gone falls back to "all tasks": with 7 chosen and only task 3 left, findData
    // gives -1 and row 0 is selected.
    m_source->setCurrentIndex(index >= 0 ? index : 0);
}

void TimeLapseFilter::RetranslateUi()
{
    BorvFilterWidget::RetranslateUi();
    if (m_source) {
        // Only row 0 is translated; the other rows are task names.
        m_source->setItemText(0, StrTable::LoadStr(StrTable::time_lapse_task_all));
        m_locked->RetranslateUi();
        m_from->RetranslateUi();
        m_to->RetranslateUi();
    }
}

bool TimeLapseFilter::IsTicked(QWidget *field) const
{
    BorvCheckBox *box = GetFilterCheckbox(field);
    // A field without a check box counts as not ticked.
    return box && box->isChecked();
}

// An absent key means no restriction. With all tasks chosen and nothing ticked the result is just
// lapseId -1; ticking the lock box adds "locked", and each ticked time adds its bound in UTC
// seconds.
Json::Value TimeLapseFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    params["lapseId"] = m_source->count() > 0 ? m_source->currentData().toInt() : -1;
    if (IsTicked(m_locked)) {
        params["locked"] = m_locked->GetCurrentData(kLocked).toInt();
    }
    // A moment without UTC seconds (a skipped daylight-saving hour) is no bound.
    const qint64 from = m_from->GetUtcTimestamp(false);
    if (IsTicked(m_from) && from >= 0) {
        // The cast is needed because qint64 and Json::Int64 can be different 64-bit types, which
        // would leave the choice of Json::Value constructor ambiguous.
        params["fromTime"] = Json::Int64(from);
    }
    const qint64 to = m_to->GetUtcTimestamp(false);
    if (IsTicked(m_to) && to >= 0) {
        params["toTime"] = Json::Int64(to);
    }
    return params;
}

// Changes still being made in the fields don't show up here until SigUpdateCommittedParams has run
// the slot below.
Json::Value TimeLapseFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void TimeLapseFilter::SlotUpdateCommittedParams()
{
    SetCommittedParams(GetUiFilterParams());
}
