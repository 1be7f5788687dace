/*
 * Joins the search panel, the condition bar and the selection table, and feeds them from one load
 * of the cardholders. SlotLoadBack gives the same records to the table and to the panel's options.
 * A commit in the panel arrives in SlotFilterUpdateParams, while a closed chip or bar goes through
 * ApplyParams, which writes the conditions back to the panel. In both paths the table is filtered
 * before its count is read for the bar.
 */
#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"

#include <json/json.h>

#include <QVBoxLayout>

#include "apps/door/CardholderTab/Batch/CardholderBatchEditFilter.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/DoorCardholder.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"
#include "widget/window/WindowLookups.h"

// The source's ID is taken here once; the table gets it now and SlotLoadBack uses it later. The
// load is left to InitializePage.
CardholderSelectPage::CardholderSelectPage(const QMap<int, QVariant> &map)
    : BorvBatchPage(StrTable::LoadStr(StrTable::axis_access_controller_cardholder_select_list), true),
      m_srcCardholderId(map.value(DoorCardholder::ID).toInt())
{
    BorvFilterButton *filterBtn = MakeFilterButton();
    m_filter = new CardholderBatchEditFilter(filterBtn);
    PlaceFilter(filterBtn);
    m_table = new CardholderSelectTable(Content(), CardholderSelectTable::MODE_EDIT, m_srcCardholderId);
    SetTable(m_table);
    connect(m_filter, &CardholderBatchEditFilter::SigFilterParamChanged, this,
            &CardholderSelectPage::SlotFilterUpdateParams);
    connect(GetConditionBar(), &BorvConditionBar::SigConditionBarClosed, this,
            &CardholderSelectPage::SlotConditionBarClosed);
    connect(GetConditionBar(), &BorvConditionBar::SigButtonClosed, this,
            &CardholderSelectPage::SlotConditionButtonClosed);
    Layout()->addWidget(Bar());
    Layout()->addWidget(GetConditionBar());
    Layout()->addSpacing(4);
    Layout()->addWidget(m_table, 1);
    SetPageContent(Content());
}

// No page follows, so the wizard offers Finish here.
int CardholderSelectPage::NextId()
{
    return -1;
}

// The server is looked up from the page's window, so the first call belongs after the page has
// been put into its wizard. The signals are connected together with the creation, which keeps them
// from being connected twice.
QSharedPointer<BorvWebApiStore> CardholderSelectPage::GetStore()
{
    if (!m_store) {
        // Every cardholder in one request, from the window's server.
        m_store = DoorCardholder::CreateStore(GetAppCrvId(this), -1);
        connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &CardholderSelectPage::SlotMask);
        connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &CardholderSelectPage::SlotLoadBack);
    }
    return m_store;
}

// Runs on each entry but loads on the first alone. Going back a page and returning therefore keeps
// the table with its ticks and the panel with its conditions.
void CardholderSelectPage::InitializePage()
{
    if (!m_firstInit) {
        return;
    }
    m_firstInit = false;
    GetStore()->Load(Json::Value(), nullptr);
}

// Only ticks count here: cardholders that are merely listed do not let the page pass.
WIZARD_VALIDATE_RESULT CardholderSelectPage::ValidatePage()
{
    return RefuseUnticked(m_table, m_table->IsNothingChecked(),
                          StrTable::axis_access_controller_cardholder_msg_no_select);
}

void CardholderSelectPage::ExportToJson(Json::Value &request)
{
    Json::Value ids;
    m_table->ExportToJson(ids);
    request["applyCardHolderIdList"] = ids;
}

// With source 7 and the records 7, 8 and 9, the table and the options are built from 8 and 9. A
// department that only the source has is thus not offered, as it could match no row.
void CardholderSelectPage::SlotLoadBack(const BorvWebApiStore *, const RecordPtrList &Records)
{
    QMap<int, QList<QMap<int, QVariant>>> byServer;
    QList<QMap<int, QVariant>> flat;
    for (const QSharedPointer<Record> &record : Records) {
        if (!record) {
            continue;
        }
        QMap<int, QVariant> map = DoorCardholder::JsonToDataMap(record->data);
        // The source must not be a target of its own copy.
        if (map.value(DoorCardholder::ID).toInt() == m_srcCardholderId) {
            continue;
        }
        // All rows go under the single key 0, since the store loads from one server.
        byServer[0].append(map);
        flat.append(map);
    }
    m_table->SetDsCardholderData(byServer);
    m_filter->SetupFilterOption(flat);
    UnmaskWithClear();
}

// The panel already holds these conditions, so they go to the table and the bar but not back to
// the panel. The chips are built anew from the panel's fields.
void CardholderSelectPage::SlotFilterUpdateParams(const CardholderBatchFilterParams &FilterParams)
{
    m_table->UpdateBatchFilterParams(FilterParams);
    // Read after the table's update, so the count belongs to the new conditions.
    ShowConditions(FilterParams.IsNoFilter(), m_table->GetCardholderCount(),
                   [this](BorvConditionBar *bar) { m_filter->SetConditionButtons(bar); });
}

void CardholderSelectPage::SlotConditionBarClosed()
{
    // Works on a copy, which SetFilterParams then stores. Only the use flags are cleared, so the
    // options chosen and the keyword remain in the panel for the next search.
    CardholderBatchFilterParams params = m_filter->GetFilterParams();
    params.ResetUseFlags();
    ApplyParams(params);
}

// SetFilterParams emits no signal, so SlotFilterUpdateParams does not run and the table has to be
// updated here.
void CardholderSelectPage::ApplyParams(const CardholderBatchFilterParams &params)
{
    m_filter->SetFilterParams(params);
    m_table->UpdateBatchFilterParams(params);
    ShowConditionsLeft(params.IsNoFilter(), m_table->GetCardholderCount());
}

// Finds the condition by the chip's key and clears its use flag alone: with department and title
// in use, closing the title chip leaves the department filtering. A null button gives an empty
// key.
void CardholderSelectPage::SlotConditionButtonClosed(BorvConditionButton *pClosedButton)
{
    QString key;
    // A multi-condition button gives its condition through GetConditionKey, so that type is tried
    // before the general GetKey.
    if (auto *multi = qobject_cast<BorvKeyMultiConditionButton *>(pClosedButton)) {
        key = multi->GetConditionKey();
    } else if (pClosedButton) {
        key = pClosedButton->GetKey();
    }
    CardholderBatchFilterParams params = m_filter->GetFilterParams();
    if (key == StrTable::LoadStr(StrTable::axis_access_controller_department)) {
        params.blUseDepartment = false;
    } else if (key == StrTable::LoadStr(StrTable::axis_access_controller_title)) {
        params.blUseTitle = false;
    } else if (key == StrTable::LoadStr(StrTable::axis_access_controller_access_rule_lowercase)) {
        params.blUseAccessRule = false;
    } else if (key == StrTable::LoadStr(StrTable::vtry_common_keyword)) {
        params.blUseKeyword = false;
    } else {
        // An unknown key is logged, and the conditions are applied again unchanged.
        VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Unhandled condition button close, key = '%s'",
                 qUtf8Printable(key));
    }
    ApplyParams(params);
}
