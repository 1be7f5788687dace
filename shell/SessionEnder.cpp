/*
 * Runs a sign-out as a chain of slots in which each step arms the wait for the next. Start waits
 * for the save, SlotSaveDone sends the logout and waits for that, and SlotLogoutDone calls the
 * receiver. The receiver, its slot name and the kill flag travel in members from the first step to
 * the last.
 */
#include "shell/SessionEnder.h"

#include <QTimer>

#include <json/json.h>

#include "core/JournalSender.h"
#include "login/LoginController.h"
#include "login/session/SessionKeyMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"

SessionEnder *SessionEnder::Start(int saveReqId, QObject *receiver, const char *slot, bool killSession)
{
    auto *ender = new SessionEnder(receiver, slot, killSession);
    ender->WaitFor(saveReqId, SLOT(SlotSaveDone()));
    return ender;
}

SessionEnder::SessionEnder(QObject *receiver, const char *slot, bool killSession)
    : m_receiver(receiver), m_slot(slot), m_killSession(killSession)
{
}

void SessionEnder::WaitFor(int reqId, const char *slot)
{
    // An id of 0 or below means there is no request to wait for; the slot then runs from the event
    // loop, not inside this call.
    if (reqId > 0 && BorvWebApiMgr::GetInstance()) {
        BorvWebApiCompounder::CreateCompounder(this, slot, true)->AddReq(reqId);
    } else {
        QTimer::singleShot(0, this, slot);
    }
}

bool SessionEnder::EndsServerSession()
{
    if (!GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        return true;
    }
    LoginController *login = LoginController::GetInstance();
    // A stand-alone process without a login controller or key manager cannot show that the session
    // is its own, so the answer is false.
    return login && login->GetSessionKeyMgr() && login->GetSessionKeyMgr()->IsOwnSession();
}

void SessionEnder::SlotSaveDone()
{
    int reqId = 0;
    if (!EndsServerSession()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Stand-alone app: the shared session is left open");
        // Makes SlotLogoutDone skip KillSession; reqId stays 0, so WaitFor moves on without a
        // request.
        m_killSession = false;
    } else if (BorvWebApiMgr::GetInstance()) {
        reqId =
            SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("SessionLogout"), 1, 0,
                       Json::Value(), QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>(),
                       nullptr, BorvWebApi::REDIRECT_NONE, false, true);
    }
    WaitFor(reqId, SLOT(SlotLogoutDone()));
}

void SessionEnder::SlotLogoutDone()
{
    // The deletion waits for the event loop, so the members stay readable for the rest of this
    // slot.
    deleteLater();
    if (!m_receiver) {
        return;
    }
    LoginController *login = LoginController::GetInstance();
    if (m_killSession && login && login->GetSessionKeyMgr()) {
        login->GetSessionKeyMgr()->KillSession(m_receiver, m_slot.constData());
    } else {
        QTimer::singleShot(0, m_receiver, m_slot.constData());
    }
}
