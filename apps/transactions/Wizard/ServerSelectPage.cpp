/*
 * Turns the choice of a server into a pass that may need two rounds. ValidatePage sends a query
 * and returns pending; the reply is stored as an answer flag plus server id, and MoveOn runs
 * ValidatePage again, which now finds the answer and passes. When the service is off, a yes/no box
 * and an Enable request come in between. One request id covers both kinds of request, and 0 in it
 * means that no reply is awaited.
 */
#include "apps/transactions/Wizard/ServerSelectPage.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace ServerSelectPageFile {

// Both requests of this page, GetInfo and Enable, go to this API.
const char *const kAddOnsApi = "BORV.Vantory.AddOns";
// The Transactions service among the add-ons.
constexpr int kTransService = 7;

}  // namespace ServerSelectPageFile

ServerSelectPage::ServerSelectPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_select_server_title));
    m_table = new ServerTable(this, SERVER_TABLE_SELECT);
    connect(m_table, &ServerTable::SigBeforeRefresh, this, &ServerSelectPage::SlotMask);
    connect(m_table, &ServerTable::SigRefresh, this, &ServerSelectPage::SlotRefreshed);
    SetPageContent(m_table);
}

void ServerSelectPage::InitializePage()
{
    m_table->Refresh();
    // An answer from an earlier visit is dropped, so returning to the step and choosing a
    // recording server queries it again.
    SlotCancelLoaded();
}

void ServerSelectPage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void ServerSelectPage::SlotRefreshed(SERVER_TABLE_REFRESH_STATE state)
{
    // Lifts the mask set by SlotMask before the state is looked at, so a failed refresh does not
    // leave the page blocked.
    UnmaskWithClear();
    if (state == SERVER_TABLE_REFRESH_FAILED) {
        // Said in the status line: the local host's row still lets the operator go on.
        emit SigShowStatus(STATUS_WARN_OPERATION_FAILED);
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_DEBUG, "Server table refresh failed");
    }
}

void ServerSelectPage::SlotCancelLoaded()
{
    // The id is reset to -1, which can match no server in ValidatePage, as the answer is compared
    // for ids above 0 alone.
    m_answered = false;
    m_answeredCrvId = -1;
}

BorvMsgWidget *ServerSelectPage::ShowMessage(const QString &text, bool yesNo)
{
    // Held through a QPointer, which turns null when the box is destroyed; callers must therefore
    // check the returned pointer before using it.
    m_lastMsg = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, yesNo ? MSG_BTNS_YES_NO : MSG_BTNS_OK);
    return m_lastMsg.data();
}

// Runs both on Next and from MoveOn. A negative id means no choice and 0 passes without a query.
// For a higher id the result depends on the stored answer: with server 5 answered and 5 still
// chosen it passes, but with 7 chosen meanwhile a new query for 7 is sent and the page stays
// pending.
WIZARD_VALIDATE_RESULT ServerSelectPage::ValidatePage()
{
    using namespace ServerSelectPageFile;
    const int crvId = m_table->GetSelectedCrvId();
    if (crvId < 0) {
        m_table->RefuseNoChoice();
        return VALIDATE_STAY;
    }
    if (crvId > 0) {
        // An answer for another server than the one chosen now says nothing about it.
        const bool answered = m_answered && m_answeredCrvId == crvId;
        // The answer is used up here whether it fits or not, so it lets one pass through at most.
        SlotCancelLoaded();
        if (!answered) {
            AbortRequest();
            MaskWithStatus(STATUS_LOADING);
            Json::Value params(Json::objectValue);
            params["service"] = kTransService;
            // The holder carries the queried server's id to the callback, since the table's
            // selection may have changed by the time the reply comes.
            m_reqId = SendWebApi(
                QLatin1String(kAddOnsApi), QStringLiteral("GetInfo"), 1, crvId, params,
                QSharedPointer<Destructible>(new IdHolder(crvId)),
                QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ServerSelectPage>(
                    this, &ServerSelectPage::GetAddOnsPOSInfoCallback)),
                nullptr, BorvWebApi::REDIRECT_NONE, false, false);
            return VALIDATE_PENDING;
        }
    }
    emit SigFieldChanged(QStringLiteral("crv_id"), crvId);
    return VALIDATE_PASS;
}

void ServerSelectPage::AbortRequest()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void ServerSelectPage::AbortPendingCheck()
{
    AbortRequest();
    if (m_lastMsg) {
        m_lastMsg->close();
    }
    SlotCancelLoaded();
}

void ServerSelectPage::MoveOn()
{
    // The pass emits crv_id before GoNext, so the field is published before the wizard changes
    // page. Any other result, such as a new query after a changed selection, leaves the wizard
    // where it is.
    if (ValidatePage() != VALIDATE_PASS) {
        return;
    }
    if (BorvWizard *wizard = GetWizard()) {
        wizard->GoNext();
    }
}

void ServerSelectPage::GetAddOnsPOSInfoCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible> owner)
{
    // AbortRequest sets the id to 0, so a reply that still arrives after an abort is dropped here.
    if (m_reqId == 0) {
        return;
    }
    m_reqId = 0;
    UnmaskWithClear();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "WebApi error.");
        ShowMessage(GetErrorMsg(data), false);
        return;
    }
    auto *holder = dynamic_cast<IdHolder *>(owner.data());
    // Without a holder the id becomes -1: MoveOn would then query again, and a Yes in the box is
    // turned down by the id check in SlotEnableAddOnsTrans.
    const int crvId = holder ? holder->GetId() : -1;
    m_answered = true;
    m_answeredCrvId = crvId;
    // A reply without blEnabled counts as a service that is off and leads to the question.
    if (JsonIn(data, "blEnabled", false)) {
        MoveOn();
        return;
    }
    BorvMsgWidget *box = ShowMessage(StrTable::LoadStr(StrTable::transactions_enable_service_ask), true);
    if (!box) {
        SlotCancelLoaded();
        return;
    }
    // The box carries the server id, so Yes enables the server that was asked about and not
    // whatever is selected by then.
    box->SetCustomData(crvId);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &ServerSelectPage::SlotEnableAddOnsTrans);
    connect(box, &BorvMsgWidget::SigNoClicked, this, &ServerSelectPage::SlotCancelLoaded);
}

void ServerSelectPage::SlotEnableAddOnsTrans()
{
    using namespace ServerSelectPageFile;
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // here.
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Sender is not BorvMsgWidget.");
        return;
    }
    bool isInt = false;
    const int crvId = box->GetCustomData().toInt(&isInt);
    if (!isInt || crvId <= 0) {
        SlotCancelLoaded();
        return;
    }
    AbortRequest();
    // The answer flag holds again once the server has the service on.
    m_answered = false;
    MaskWithStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["service"] = kTransService;
    params["serviceName"] = "Transactions";
    params["description"] = "addons:addons_enabled";
    m_reqId = SendWebApi(QLatin1String(kAddOnsApi), QStringLiteral("Enable"), 1, crvId, params,
                         QSharedPointer<Destructible>(new IdHolder(crvId)),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ServerSelectPage>(
                             this, &ServerSelectPage::SlotEnableTransCallBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ServerSelectPage::SlotEnableTransCallBack(bool blApiSuccess, const Json::Value &jsonResp, const Json::Value &,
                                               QSharedPointer<Destructible> owner)
{
    if (m_reqId == 0) {
        return;
    }
    m_reqId = 0;
    UnmaskWithClear();
    if (!blApiSuccess) {
        // Left as before the Next: the server still has the service off, so the next Next asks
        // again, and the operator learns why nothing happened.
        const QString text = GetErrorMsg(jsonResp);
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Fail to enable transaction, errmsg: %s",
                 text.toUtf8().constData());
        SlotCancelLoaded();
        ShowMessage(text, false);
        return;
    }
    auto *holder = dynamic_cast<IdHolder *>(owner.data());
    // The confirmed Enable stands in for a GetInfo answer, which saves MoveOn a second query for
    // the same server.
    m_answered = true;
    m_answeredCrvId = holder ? holder->GetId() : -1;
    MoveOn();
}
