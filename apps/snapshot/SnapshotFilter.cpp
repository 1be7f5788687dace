/*
 * Builds five filter rows in column 0 of the panel and turns the ticked ones into a JSON object.
 * The constructor makes the fields, stores their starting state as the committed parameters and
 * then connects the apply signal. From then on SlotUpdateCommittedParams copies the fields' state
 * into the committed object each time that signal comes. Reading has two paths: GetUiFilterParams
 * looks at the widgets as they stand, GetFilterParams at the last commit. A row that is not ticked
 * adds no member, so a missing member means no condition.
 */
#include "apps/snapshot/SnapshotFilter.h"

#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/keyboard/KeyboardEnableType.h"

namespace SnapshotFilterFile {

// These numbers go into the parameters unchanged as the "locked" and "modified" values, so
// renumbering them changes what is requested.
constexpr int kYes = 1;
constexpr int kNo = 2;
constexpr int kDateTimeHeight = 32;

BorvComboBox *NewYesNoField(QWidget *parent)
{
    auto *box = new BorvComboBox(parent);
    for (const auto &item : {std::make_pair(StrTable::vtry_common_common_yes, kYes),
                             std::make_pair(StrTable::vtry_common_common_no, kNo)}) {
        box->addItem(StrTable::LoadStr(item.first), item.second);
        // addItem appends, so count() - 1 is the row just added. The string id is kept beside the
        // text, which is loaded in the language of the moment.
        box->setItemData(box->count() - 1, int(item.first), COMBO_ROLE_STR_ID);
    }
    box->Reset();
    return box;
}

}  // namespace SnapshotFilterFile

SnapshotFilter::SnapshotFilter(BorvFilterButton *button) : BorvFilterWidget(button, false)
{
    // Must come first: GetUiFilterParams, called below, uses m_from, m_to and the other fields
    // without testing them for null.
    InitUi();
    RetranslateUi();
    hide();
    // The committed parameters start empty: no row is ticked.
    SetCommittedParams(GetUiFilterParams());
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &SnapshotFilter::SlotUpdateCommittedParams);
}

SnapshotFilter::~SnapshotFilter() = default;

void SnapshotFilter::InitUi()
{
    InitLock();
    InitModified();
    InitDate();
    InitKeyword();
}

void SnapshotFilter::InitLock()
{
    m_locked = SnapshotFilterFile::NewYesNoField(GetColumnWidget(0));
    AddFilterWidget(0, StrTable::event_event_status_locked, m_locked, true);
}

void SnapshotFilter::InitModified()
{
    m_modified = SnapshotFilterFile::NewYesNoField(GetColumnWidget(0));
    AddFilterWidget(0, StrTable::snapshot_modified, m_modified, true);
}

void SnapshotFilter::InitDate()
{
    using namespace SnapshotFilterFile;
    m_from = new BorvDateTimeField(GetColumnWidget(0));
    m_from->setMinimumHeight(kDateTimeHeight);
    m_to = new BorvDateTimeField(GetColumnWidget(0));
    m_to->setMinimumHeight(kDateTimeHeight);
    m_to->GetDateField()->ResetWithDateOffset(1);
    m_restrict = new BorvDateRestrict(this);
    // The restriction object works on the parts of both fields, so it is set up after the two
    // exist and after To has its starting date.
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());
    AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
}

void SnapshotFilter::InitKeyword()
{
    m_keyword = new BorvLineEdit(GetColumnWidget(0));
    m_keyword->SetKbdType(KBD_TYPE_ALL);
    m_keyword->SetValidateOnRevert(false);
    AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true, true);
    SetKeywordField(m_keyword);
}

void SnapshotFilter::RetranslateUi()
{
    BorvFilterWidget::RetranslateUi();
    for (BorvComboBox *box : {m_locked, m_modified}) {
        if (box) {
            box->RetranslateUi();
        }
    }
    // InitDate makes both fields together, so testing m_from covers m_to as well.
    if (m_from) {
        m_from->RetranslateUi();
        m_to->RetranslateUi();
    }
}

// A field that has no check box counts as not ticked and so adds nothing to the parameters.
bool SnapshotFilter::IsTicked(QWidget *field) const
{
    BorvCheckBox *box = GetFilterCheckbox(field);
    return box && box->isChecked();
}

Json::Value SnapshotFilter::GetUiFilterParams() const
{
    using namespace SnapshotFilterFile;
    Json::Value params(Json::objectValue);
    if (IsTicked(m_locked)) {
        params["locked"] = m_locked->GetCurrentData(kYes).toInt();
    }
    if (IsTicked(m_modified)) {
        params["modified"] = m_modified->GetCurrentData(kYes).toInt();
    }
    // A moment without UTC seconds (a skipped daylight-saving hour) is no bound.
    const qint64 from = m_from->GetUtcTimestamp(false);
    // Zero is still a bound: a ticked From at 0 is sent, while -1 leaves "from" out as if the row
    // were not ticked.
    if (IsTicked(m_from) && from >= 0) {
        params["from"] = Json::Int64(from);
    }
    const qint64 to = m_to->GetUtcTimestamp(false);
    if (IsTicked(m_to) && to >= 0) {
        params["to"] = Json::Int64(to);
    }
    if (IsTicked(m_keyword)) {
        params["keyword"] = m_keyword->text().toStdString();
    }
    return params;
}

Json::Value SnapshotFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void SnapshotFilter::SlotUpdateCommittedParams()
{
    // Replaces the whole object instead of merging, so a row unticked since the last apply drops
    // out.
    SetCommittedParams(GetUiFilterParams());
}
