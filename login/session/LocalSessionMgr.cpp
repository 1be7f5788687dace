#include "login/session/LocalSessionMgr.h"

#include <QTimer>

#include "core/JournalSender.h"
#include "login/session/SessionKeyMgr.h"
#include "webapi/BorvWebApiMgr.h"

LocalSessionMgr::LocalSessionMgr(QObject *parent, const QString &adminPassword, int port) : QObject(parent)
{
    m_conn.connection.host = QStringLiteral("127.0.0.1");
    m_conn.connection.port = port;
    m_conn.connection.https = false;
    m_sessionKeyMgr = new SessionKeyMgr(this, true);
    m_sessionKeyMgr->Configure(m_conn.connection, QStringLiteral("admin"), adminPassword, QString(),
                               QString(), false);
    connect(m_sessionKeyMgr, &SessionKeyMgr::SigFinished, this, &LocalSessionMgr::SlotLoginDone);
}

void LocalSessionMgr::DoLogin()
{
    m_sessionKeyMgr->DoLogin();
}

void LocalSessionMgr::KillSession()
{
    m_sessionKeyMgr->KillSession(nullptr, "");
}

void LocalSessionMgr::SlotLoginDone()
{
    // Only a recorder with a local display accepts a session whose package is not ready; this
    // build has no such target, so the package must report ready.
    if (m_sessionKeyMgr->IsSessionValid() && m_sessionKeyMgr->IsVntReady()) {
        m_conn.session.sid = m_sessionKeyMgr->GetSession();
        BorvWebApiMgr::GetInstance()->SetLocalConnection(m_conn);
        emit SigGotSession();
        return;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Failed to sign-in to local crvm");
    QTimer::singleShot(RETRY_MS, this, &LocalSessionMgr::DoLogin);
}
