#include "apps/door/CardholderTab/DoorCardholderFilter.h"

#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/keyboard/KeyboardEnableType.h"

namespace DoorCardholderFilterFile {

constexpr int kDateTimeHeight = 32;

}  // namespace DoorCardholderFilterFile

DoorCardholderFilter::DoorCardholderFilter(BorvFilterButton *button) : BorvFilterWidget(button, false)
{
    InitUi();
    RetranslateUi();
    hide();
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &DoorCardholderFilter::SlotUpdateCommittedParams);
}

DoorCardholderFilter::~DoorCardholderFilter() = default;

void DoorCardholderFilter::InitUi()
{
    InitDate();
    InitKeyword();
}

void DoorCardholderFilter::InitDate()
{
    using namespace DoorCardholderFilterFile;
    m_from = new BorvDateTimeField(GetColumnWidget(0));
    m_from->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_from->setMinimumHeight(kDateTimeHeight);
    m_from->Reset();
    m_to = new BorvDateTimeField(GetColumnWidget(0));
    m_to->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_to->setMinimumHeight(kDateTimeHeight);
    m_to->GetDateField()->ResetWithDateOffset(1);
    AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
    m_restrict = new BorvDateRestrict(this);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());
}

void DoorCardholderFilter::InitKeyword()
{
    m_keyword = new BorvLineEdit(GetColumnWidget(0), VTYPE_NONE, false, -1);
    m_keyword->SetKbdType(KBD_TYPE_ALL);
    m_keyword->SetValidateOnRevert(false);
    AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true, true);
    SetKeywordField(m_keyword);
}

void DoorCardholderFilter::RetranslateUi()
{
    BorvFilterWidget::RetranslateUi();
    if (m_from) {
        m_from->RetranslateUi();
        m_to->RetranslateUi();
    }
}

bool DoorCardholderFilter::IsTicked(QWidget *field) const
{
    BorvCheckBox *box = GetFilterCheckbox(field);
    return box && box->isChecked();
}

Json::Value DoorCardholderFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    // A moment without UTC seconds (a skipped daylight-saving hour) is no bound.
    const qint64 from = m_from->GetUtcTimestamp(false);
    if (IsTicked(m_from) && from >= 0) {
        params["blTimeFrom"] = true;
        params["filterTimeFrom"] = Json::Int64(from);
    }
    const qint64 to = m_to->GetUtcTimestamp(false);
    if (IsTicked(m_to) && to >= 0) {
        params["blTimeTo"] = true;
        params["filterTimeTo"] = Json::Int64(to);
    }
    if (IsTicked(m_keyword)) {
        params["blKeyword"] = true;
        params["filterKeyword"] = m_keyword->text().toStdString();
    }
    return params;
}

Json::Value DoorCardholderFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void DoorCardholderFilter::SlotUpdateCommittedParams()
{
    SetCommittedParams(GetUiFilterParams());
}
