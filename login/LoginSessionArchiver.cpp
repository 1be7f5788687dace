#include "login/LoginSessionArchiver.h"

#include "core/JournalSender.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/LoginController.h"
#include "login/connect/ConnectionMgr.h"
#include "login/session/SessionKeyMgr.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

namespace LoginSessionArchiverFile {

std::function<void()> &LockHook()
{
    static std::function<void()> hook;
    return hook;
}

}  // namespace LoginSessionArchiverFile

void LoginSessionArchiver::SetLockHook(std::function<void()> hook)
{
    LoginSessionArchiverFile::LockHook() = std::move(hook);
}

LoginSessionArchiver::LoginSessionArchiver(QObject *parent) : QObject(parent)
{
}

LoginSessionArchiver::~LoginSessionArchiver()
{
    if (m_blArchived) {
        Restore();
    }
}

void LoginSessionArchiver::Archive()
{
    LoginController *login = LoginController::GetInstance();
    if (m_blArchived || m_sessionKeyMgr || m_connectionMgr) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING,
                 "Already contain a set of archived session and connection mgr");
        return;
    }
    if (!login) {
        return;
    }
    m_connectionMgr = new ConnectionMgr();
    m_sessionKeyMgr = new SessionKeyMgr(nullptr, false);
    login->SwapConnectionMgr(m_connectionMgr);
    login->SwapSessionKeyMgr(m_sessionKeyMgr);
    m_connectionMgr->setParent(this);
    m_sessionKeyMgr->setParent(this);
    LockConnection();
    m_blArchived = true;
}

void LoginSessionArchiver::LockConnection()
{
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        mgr->BlockWebRequest();
        mgr->AbortAllWebReq();
    }
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->BeforeSignedOut();
    }
    if (const std::function<void()> &hook = LoginSessionArchiverFile::LockHook()) {
        hook();
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        push->DeActivate();
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        tasks->SlotStop();
    }
}

void LoginSessionArchiver::Restore()
{
    LoginController *login = LoginController::GetInstance();
    if (!m_blArchived || !login) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "not contain a set of valid session and connection mgr");
        return;
    }
    login->SwapConnectionMgr(m_connectionMgr);
    login->SwapSessionKeyMgr(m_sessionKeyMgr);
    // What comes back are the interim managers of the local sign-out.
    delete m_connectionMgr;
    delete m_sessionKeyMgr;
    m_connectionMgr = nullptr;
    m_sessionKeyMgr = nullptr;
    m_blArchived = false;
}
