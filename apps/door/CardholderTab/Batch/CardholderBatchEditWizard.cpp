/*
 * Runs the two-page batch edit from a snapshot of the source row to the server's answer. The
 * constructor copies the row's roles into m_roleMap, from which both pages are created on demand,
 * and DoFinish gathers their choices through BuildRequest. m_reqId holds the running request, or
 * -1 for none; DoFinish sets it and EditCallBack or AbortPending clears it.
 */
#include "apps/door/CardholderTab/Batch/CardholderBatchEditWizard.h"

#include "apps/door/CardholderTab/Batch/CardholderAttributeSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"
#include "apps/door/DoorCardholder.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

CardholderBatchEditWizard::CardholderBatchEditWizard(const QModelIndex &index)
{
    SetData(index);
    // Qt deletes the window when it closes, so the wizard must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(800, 700);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, which leaves room to maximize the window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    SetWizardTitle(StrTable::LoadStr(StrTable::axis_access_controller_cardholder_batch_edit));
    // Must be an id that CreatePage handles.
    SetStartId(0);
}

CardholderBatchEditWizard::~CardholderBatchEditWizard()
{
    AbortPending();
}

// Copies the values out, so the wizard does not depend on the index afterwards. Call it before the
// pages exist: CardholderSelectPage reads the source's ID in its constructor and would not notice
// a later change.
void CardholderBatchEditWizard::SetData(const QModelIndex &index)
{
    m_roleMap.clear();
    for (auto it = DoorCardholder::JsonKeyMap().cbegin(); it != DoorCardholder::JsonKeyMap().cend(); ++it) {
        m_roleMap.insert(it.key(), index.data(it.key()));
    }
}

// Created on first use and then reused, so that BuildRequest reads the very page the user ticked.
// The same holds for GetCardholderSelectPage.
CardholderAttributeSelectPage *CardholderBatchEditWizard::GetAttributeSelectPage()
{
    if (!m_attributePage) {
        m_attributePage = new CardholderAttributeSelectPage(m_roleMap);
    }
    return m_attributePage;
}

CardholderSelectPage *CardholderBatchEditWizard::GetCardholderSelectPage()
{
    if (!m_selectPage) {
        m_selectPage = new CardholderSelectPage(m_roleMap);
    }
    return m_selectPage;
}

void CardholderBatchEditWizard::CreatePage(int id)
{
    switch (id) {
        case 0:
            SetPage(0, GetAttributeSelectPage());
            break;
        case 1:
            SetPage(1, GetCardholderSelectPage());
            break;
        default:
            VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Create page with unhandled id = '%d'", id);
            break;
    }
}

// Each page adds its own member to the same object, so the order of the two exports does not
// matter. For a source with ID 12, "srcCardHolderId" is 12.
Json::Value CardholderBatchEditWizard::BuildRequest()
{
    Json::Value params(Json::objectValue);
    params["srcCardHolderId"] = m_roleMap.value(DoorCardholder::ID).toInt();
    GetAttributeSelectPage()->ExportToJson(params);
    GetCardholderSelectPage()->ExportToJson(params);
    return params;
}

// Resetting the id makes a second call do nothing, so both DoFinish and the destructor can call it
// freely.
void CardholderBatchEditWizard::AbortPending()
{
    if (m_reqId >= 0) {
        AbortReq(m_reqId);
        m_reqId = -1;
    }
}

void CardholderBatchEditWizard::DoFinish()
{
    const Json::Value params = BuildRequest();
    AbortPending();
    // The window's server, where the tab follows the job.
    m_reqId = SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("BatEditCardHolder"),
                         DoorCardholder::kVersion, GetAppCrvId(this), params,
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CardholderBatchEditWizard>(
                                 this, &CardholderBatchEditWizard::EditCallBack)));
    // EditCallBack removes this mask, whether the server accepts or refuses.
    MaskWithStatus(STATUS_SAVING);
}

void CardholderBatchEditWizard::EditCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    // The request is over; cleared first so that neither closing nor another Finish aborts an old
    // id.
    m_reqId = -1;
    UnmaskWithClear();
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const int pid = JsonIn(data, "pid", 0);
    // Deletion on close is deferred to the event loop, so the wizard still exists for the signal
    // below. Listeners should take the pid and not keep the sender.
    close();
    emit SigBatEditProcessStart(pid);
}
