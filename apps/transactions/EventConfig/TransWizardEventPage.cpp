/*
 * Loads a device's events with one web request and leaves editing, checking and comparing to the
 * table it holds. InitItem takes the device id from a list row, LoadEventConfig sends the request,
 * and LoadEventConfigBack fills the table from the reply and commits it as the unchanged state.
 */
#include "apps/transactions/EventConfig/TransWizardEventPage.h"

#include <QVBoxLayout>

#include "apps/transactions/EventConfig/TransEventConfigTable.h"
#include "apps/transactions/TransPosDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/window/WindowLookups.h"

namespace TransWizardEventPageFile {

constexpr int kTableHeight = 500;

}  // namespace TransWizardEventPageFile

TransWizardEventPage::TransWizardEventPage(QWidget *parent)
    : QWidget(parent), m_fieldSet(new BorvFieldSet(this)), m_table(new TransEventConfigTable(this))
{
    InitUi();
    RetranslateUi();
    // The empty table is the state a failed load leaves: no change of the user's.
    m_table->CommitChange();
}

TransWizardEventPage::~TransWizardEventPage() = default;

void TransWizardEventPage::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fieldSet);
    // The stretch takes the spare height, so the field set stays at the top.
    layout->addStretch();
    m_fieldSet->EnableHintIcon(true);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_table->setFixedHeight(TransWizardEventPageFile::kTableHeight);
    contentLayout->addWidget(m_table);
    InitFldset(m_fieldSet, content, true);
}

void TransWizardEventPage::RetranslateUi()
{
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::transactions_event_user_define));
    m_fieldSet->SetHintIconTooltip(StrTable::LoadStr(StrTable::transactions_event_hint));
}

void TransWizardEventPage::InitItem(const QModelIndex &index)
{
    LoadEventConfig(index.data(POS_IDX_ID).toInt());
}

void TransWizardEventPage::LoadEventConfig(int id)
{
    Json::Value params(Json::objectValue);
    params["id"] = id;
    // Sent before the request; one SigUnmask answers it, either below when no request was started
    // or at the start of LoadEventConfigBack.
    emit SigMask();
    // Server id 0 counts as set; the initial -1 falls back to the app window's server.
    const int serverId = m_serverId >= 0 ? m_serverId : GetAppCrvId(this);
    const int reqId = SendWebApi(QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("GetEventConf"), 1,
                                 serverId, params, QSharedPointer<Destructible>(),
                                 QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransWizardEventPage>(
                                     this, &TransWizardEventPage::LoadEventConfigBack)),
                                 {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (reqId == 0)
        emit SigUnmask();
}

void TransWizardEventPage::LoadEventConfigBack(bool ok, const Json::Value &data, const Json::Value &params,
                                               QSharedPointer<Destructible>)
{
    emit SigUnmask();
    // A failed load leaves the table's rows, POS id and committed state as they were.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Load event config failed");
        return;
    }
    // The id comes from the request's own parameters. It is set before CommitChange because
    // GetParsingRule writes it into each event; set later, it would make freshly loaded rows look
    // edited.
    m_table->SetPosIdOnHost(JsonIn(params, "id", 0));
    // The reply's data: the array of event records.
    m_table->SetParsingRule(data);
    m_table->CommitChange();
}

void TransWizardEventPage::FillParams(Json::Value &events) const
{
    // Replaces whatever the caller passed in with an array of all rows, changed or not.
    events = m_table->GetParsingRule();
}

bool TransWizardEventPage::ValidateValue()
{
    return m_table->ValidateValue();
}

QWidget *TransWizardEventPage::GetInvalidField() const
{
    return m_table->GetInvalidField();
}

void TransWizardEventPage::Reset() {}

void TransWizardEventPage::Revert() {}

bool TransWizardEventPage::IsDirty()
{
    return m_table->IsDirty();
}

bool TransWizardEventPage::IsDefault()
{
    return false;
}

void TransWizardEventPage::CommitChange()
{
    // Makes the present rows the state that IsDirty compares with.
    m_table->CommitChange();
}
