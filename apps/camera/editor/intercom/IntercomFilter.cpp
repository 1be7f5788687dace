/*
 * Builds the two time fields and the event list of the filter panel and turns their state into
 * JSON parameters. GetUiFilterParams reads the widgets as they stand; SlotUpdateCommittedParams
 * stores that result through the base class when SigUpdateCommittedParams arrives, and
 * GetFilterParams hands out what was stored. Edits in an open panel therefore stay out of the
 * parameters until they are committed.
 */
#include "apps/camera/editor/intercom/IntercomFilter.h"

#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"

namespace IntercomFilterFile {

constexpr int kFieldHeight = 32;
// The record type of an "Event" item: its data plus this.
constexpr int kEventTypeOffset = 2;

}  // namespace IntercomFilterFile

IntercomFilter::IntercomFilter(BorvFilterButton *button) : BorvFilterWidget(button, false)
{
    InitDate();
    InitEvent();
    RetranslateUi();
    hide();
    // The first commit needs the fields built above and does not wait for a signal, so
    // GetFilterParams has the complete set of flags from the start.
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &IntercomFilter::SlotUpdateCommittedParams);
}

void IntercomFilter::InitDate()
{
    using namespace IntercomFilterFile;
    m_from = new BorvDateTimeField(GetColumnWidget(0));
    m_to = new BorvDateTimeField(GetColumnWidget(0));
    for (BorvDateTimeField *field : {m_from, m_to}) {
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->setMinimumHeight(kFieldHeight);
    }
    m_to->GetDateField()->ResetWithDateOffset(1);
    m_restrict = new BorvDateRestrict(this);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());
    AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
}

void IntercomFilter::InitEvent()
{
    m_event = new BorvComboBox(GetColumnWidget(0));
    const QList<QPair<StrTable::StringID, int>> items{{StrTable::camera_door_access, 1},
                                                      {StrTable::camera_intercom_doorbell, 2},
                                                      {StrTable::intercom_title_rex, 3},
                                                      {StrTable::vtry_common_common_lock, 4},
                                                      {StrTable::vtry_common_common_unlock, 5}};
    for (const auto &item : items) {
        m_event->addItem(StrTable::LoadStr(item.first), item.second);
        // count() - 1 is the row just added. Both roles get the string ID, since addItem is given
        // just the loaded text and the number.
        m_event->setItemData(m_event->count() - 1, int(item.first), COMBO_ROLE_STR_ID);
        m_event->setItemData(m_event->count() - 1, int(item.first), COMBO_ROLE_SECONDARY_STR_ID);
    }
    m_event->Reset();
    AddFilterWidget(0, StrTable::action_rule_event, m_event, true);
}

void IntercomFilter::RetranslateUi()
{
    BorvFilterWidget::RetranslateUi();
    if (m_event) {
        m_event->RetranslateUi();
    }
    // InitDate creates both time fields, so testing m_from covers m_to as well.
    if (m_from) {
        m_from->RetranslateUi();
        m_to->RetranslateUi();
    }
}

bool IntercomFilter::IsTicked(QWidget *field) const
{
    BorvCheckBox *box = GetFilterCheckbox(field);
    // A field for which the base class returns no check box counts as not ticked.
    return box && box->isChecked();
}

Json::Value IntercomFilter::NothingTicked()
{
    Json::Value params(Json::objectValue);
    params["blTimeFrom"] = false;
    params["blTimeTo"] = false;
    params["blEvent"] = false;
    return params;
}

Json::Value IntercomFilter::GetUiFilterParams() const
{
    using namespace IntercomFilterFile;
    // Starting from the unticked set keeps the three flags present. The value keys are added just
    // for ticked conditions, so a reader must test the flag or the key first.
    Json::Value params = NothingTicked();
    const bool from = IsTicked(m_from);
    const bool to = IsTicked(m_to);
    const bool event = IsTicked(m_event);
    params["blTimeFrom"] = from;
    params["blTimeTo"] = to;
    params["blEvent"] = event;
    if (from) {
        const Json::Int64 time = m_from->GetUtcTimestamp(false);
        params["filterTimeFrom"] = time;
        params["textTimeFrom"] = time;
    }
    if (to) {
        const Json::Int64 time = m_to->GetUtcTimestamp(false);
        params["filterTimeTo"] = time;
        params["textTimeTo"] = time;
    }
    if (event) {
        const int data = m_event->GetCurrentData(1).toInt();
        // The two keys differ here, unlike for the times: Doorbell has item data 2, so filterEvent
        // is 4 while textEvent stays 2.
        params["filterEvent"] = data + kEventTypeOffset;
        params["textEvent"] = data;
    }
    return params;
}

Json::Value IntercomFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void IntercomFilter::SlotUpdateCommittedParams()
{
    SetCommittedParams(GetUiFilterParams());
}
