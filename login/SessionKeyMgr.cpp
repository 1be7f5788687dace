#include "login/SessionKeyMgr.h"

#include <QTimer>

#include "core/JournalSender.h"
#include "webapi/BorvWebApiMgr.h"

void SessionKeyMgr::KillSession(QObject *receiver, const char *slot)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Kill session");
    if (BorvWebApiMgr *requests = BorvWebApiMgr::GetInstance()) {
        requests->AbortAllWebReq();
    }
    if (receiver && slot) {
        QTimer::singleShot(0, receiver, slot);
    }
}
