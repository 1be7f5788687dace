/*
 * Runs one search as a list of stage objects that exchange data through the shared StageManager.
 * FindConnection clears the manager, appends fresh stages and lets Go run them in order until the
 * manager's result is filled or the aborter is set; it then copies the outcome to the caller.
 * Errors reported through the manager end up in the finder's m_error. Stages and shared data stay
 * in memory until the next search, Clear or destruction.
 */
#include "login/connect/ConnectionFinder.h"

#include <QLocale>

#include "core/JournalSender.h"
#include "login/connect/MainDialogLanguage.h"
#include "login/connect/StageBase.h"
#include "login/connect/StageGetFarlinkInfo.h"
#include "login/connect/StageTestHolePunching.h"
#include "login/connect/StageTestIpAndDomainNameFromFarlink.h"
#include "login/connect/StageTestRelay.h"
#include "login/connect/StageTryAsIpOrDomainName.h"
#include "login/connect/StageTryLocalResolve.h"

// Stage manager -------------------------------------------------------------------------------

ConnectionFinder::StageManager::~StageManager()
{
    // The manager owns its stages. A finder destroys m_aborter before m_manager (reverse order of
    // declaration), so a stage's destructor must not use its aborter.
    qDeleteAll(stages);
}

// Success is read from the shared result, not from the stage's own Go. When all stages run without
// a result, the error is left as the stages set it, possibly FIND_ERR_NONE.
bool ConnectionFinder::StageManager::Go()
{
    for (StageBase *stage : qAsConst(stages)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "------------ Start new stage -----------------");
        stage->Go();
        // Tested before the result, so a search cancelled while its stage was succeeding still
        // counts as aborted.
        if (aborter && aborter->ShouldAbort()) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Connection finder is aborted");
            SetError(FIND_ERR_ABORTED);
            return false;
        }
        if (!result.IsEmpty()) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "A stage is succeeded, early-stopping");
            return true;
        }
    }
    return false;
}

// Keeps the finder and aborter pointers, which are set once by the ConnectionFinder constructor
// and needed by the next search.
void ConnectionFinder::StageManager::ClearAll()
{
    serverInfoFound = false;
    farlinkIdResolved = false;
    serverInfo = Json::Value();
    result.Clear();
    clientIp.clear();
    // Deleting leaves dangling pointers in the list; the clear that follows keeps a later Go or
    // the destructor from touching them.
    qDeleteAll(stages);
    stages.clear();
}

// Takes ownership of the stage. The aborter is handed over at this moment, so SetAborter has to
// come first.
void ConnectionFinder::StageManager::AddStage(StageBase *stage)
{
    stage->SetManager(this);
    stage->SetAborter(aborter);
    stages.append(stage);
}

void ConnectionFinder::StageManager::SetError(Error error)
{
    if (finder)
        finder->SetError(error);
}

void ConnectionFinder::StageManager::SetFarlinkError(unsigned farlinkErrno)
{
    if (finder)
        finder->SetFarlinkError(farlinkErrno);
}

// Finder -------------------------------------------------------------------------------------

ConnectionFinder::ConnectionFinder(QObject *parent) : QObject(parent)
{
    m_manager.finder = this;
    m_manager.SetAborter(&m_aborter);
}

ConnectionFinder::~ConnectionFinder() = default;

bool ConnectionFinder::FindConnection(const QString &input, bool https, AutoConnectResult &result)
{
    // Nested event loops let a second call arrive while the first is still on the stack. The new
    // call is the one turned away: the running search goes on, and its error and the caller's
    // result stay untouched.
    if (m_running) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Previous find conn is still running! cancel it.");
        return false;
    }
    m_running = true;
    m_error = FIND_ERR_NONE;
    m_aborter.SetAbort(false);
    m_manager.ClearAll();
    AddFindConnectionStages(input, https);
    const bool found = m_manager.Go();
    // Copied after a failure too, because ConnectionMgr needs farlinkIdResolved to decide whether
    // to retry over HTTPS.
    result.ip = m_manager.result.ip;
    result.port = m_manager.result.port;
    result.method = m_manager.result.method;
    result.farlinkIdResolved = m_manager.farlinkIdResolved;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
             "FindConnection finished! blSuccess=[%d] blAbort=[%d] ip=[%s] port=[%d] method=[%d]", found,
             m_aborter.ShouldAbort(), result.ip.toUtf8().constData(), result.port, result.method);
    m_running = false;
    return found;
}

void ConnectionFinder::Abort()
{
    if (m_running)
        m_aborter.SetAbort(true);
}

// Not for use during a search: it deletes the stages, including the one Go is executing.
void ConnectionFinder::Clear()
{
    m_error = FIND_ERR_NONE;
    m_aborter.SetAbort(false);
    m_manager.ClearAll();
}

void ConnectionFinder::SetError(Error error)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Set error: [%d]", error);
    m_error = error;
}

// Errno 2 to 6 shift by 199, so 4 becomes 203; the others are mapped one by one because their
// order differs, as 9 becomes 206 while 7 becomes 207. Unlisted values such as 1, 10 or the
// 0xFFFFFFFF fallback of Farlink::GetErrno give FIND_ERR_FARLINK.
ConnectionFinder::Error ConnectionFinder::MapFarlinkErrno(unsigned farlinkErrno)
{
    switch (farlinkErrno) {
        case 0:
            return FIND_ERR_NONE;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return static_cast<Error>(199 + farlinkErrno);
        case 7:
            return static_cast<Error>(207);
        case 8:
            return static_cast<Error>(208);
        case 9:
            return static_cast<Error>(206);
        case 11:
            return static_cast<Error>(210);
        case 12:
            return static_cast<Error>(209);
        case 19:
            return static_cast<Error>(212);
        default:
            return FIND_ERR_FARLINK;
    }
}

void ConnectionFinder::SetFarlinkError(unsigned farlinkErrno)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Set farlink error: [%d]", static_cast<int>(farlinkErrno));
    // A zero errno must not erase a failure that an earlier stage recorded.
    if (farlinkErrno != 0)
        m_error = MapFarlinkErrno(farlinkErrno);
}

int ConnectionFinder::GetConnectionModeRank(AutoConnectResult::ConnectMethod method)
{
    if (AutoConnectResult::IsRelayConnect(method))
        return 3;
    if (AutoConnectResult::IsWanConnect(method) || AutoConnectResult::IsDomainNameConnect(method))
        return 2;
    if (AutoConnectResult::IsLanConnect(method))
        return 1;
    return 0;
}

void ConnectionFinder::AddFindConnectionStages(const QString &input, bool https)
{
    auto add = [this](StageBase *stage) { m_manager.AddStage(stage); };
    add(new StageTryAsIpOrDomainName(input, https));
    // Either condition is enough. The China lookup is added before the global one and does not
    // replace it, giving seven stages instead of six.
    const bool china =
        MainDialogLanguage::Get() == QLatin1String("chs") || QLocale::system().country() == QLocale::China;
    if (china)
        add(new StageGetFarlinkInfo(input, https, true));
    add(new StageGetFarlinkInfo(input, https, false));
    add(new StageTestIpAndDomainNameFromFarlink(https));
    add(new StageTestHolePunching(https));
    add(new StageTestRelay(https));
    add(new StageTryLocalResolve(input, https));
}

// "nas:5001" gives "nas" and 5001, while "nas:" fails on the empty port text. An IPv6 text fails
// as well: "fe80::1" is split into "fe80" and ":1", which is no number. On failure port keeps its
// old value.
int GetNameAndPort(const QString &text, QString &name, unsigned &port)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        name = text;
        return 0;
    }
    name = text.left(colon);
    const QString portText = text.mid(colon + 1);
    bool ok = false;
    const unsigned value = portText.toUInt(&ok, 10);
    // Digits only: toUInt alone would also take blanks and a sign.
    bool digits = !portText.isEmpty();
    for (const QChar c : portText)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok || !digits) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "invalid port: %s", portText.toUtf8().constData());
        return -1;
    }
    port = value;
    return 0;
}
