/*
 * Takes one analytics task out of service, holds the server's adjuster for it and puts both back,
 * through requests to the server given at construction. Acquire queues two calls in one compound;
 * DisableBack and AcquireBack read the answers, and the one that settles the outcome calls Done.
 * m_acquireDone marks the attempt as settled and m_acquired that the slot is held; SendKeepAlive
 * and Release do nothing without the latter. m_reqId names what a new Acquire would have to abort:
 * the compound, or the enable sent after a failure.
 */
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"

#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace VASimulatorTaskAcquireFile {

const char kTaskApi[] = "BORV.Vantory.IVA";
const char kSimulatorApi[] = "BORV.Vantory.IVA.Simulator";

}  // namespace VASimulatorTaskAcquireFile

// enabledBefore has to be read before Acquire runs, since Acquire itself disables the task and a
// later look would find it disabled. The timer only gets its interval here; AcquireBack starts it.
VASimulatorTaskAcquire::VASimulatorTaskAcquire(QObject *parent, int taskId, int serverId, bool enabledBefore)
    : QObject(parent), m_taskId(taskId), m_serverId(serverId), m_enabledBefore(enabledBefore)
{
    m_keepAliveTimer.setInterval(kKeepAliveMs);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &VASimulatorTaskAcquire::SendKeepAlive);
}

VASimulatorTaskAcquire::~VASimulatorTaskAcquire()
{
    Release();
}

// Shared by the disable and both enables, so that all three name the task in the same form.
Json::Value VASimulatorTaskAcquire::TaskIds() const
{
    return Json::Value(m_taskId);
}

// Connect to SigAcquireDone before calling: when the compound cannot be sent, the signal comes
// from inside this call. A call while the slot is held sends nothing and emits nothing.
void VASimulatorTaskAcquire::Acquire()
{
    using namespace VASimulatorTaskAcquireFile;
    if (m_acquired)
        return;
    // Still set while an earlier attempt runs or its recovery enable is unanswered; an enable
    // arriving late could undo the disable queued below.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_errorMsg.clear();
    m_acquireDone = false;
    auto *compound = new BorvCompoundWebApi(this);
    Json::Value disable(Json::objectValue);
    disable["ids"] = TaskIds();
    compound->AddApi(QLatin1String(kTaskApi), QStringLiteral("DisableTask"), 1, disable, QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VASimulatorTaskAcquire>(
                         this, &VASimulatorTaskAcquire::DisableBack)));
    Json::Value acquire(Json::objectValue);
    acquire["id"] = m_taskId;
    compound->AddApi(QLatin1String(kSimulatorApi), QStringLiteral("Acquire"), 1, acquire,
                     QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VASimulatorTaskAcquire>(
                         this, &VASimulatorTaskAcquire::AcquireBack)));
    const int reqId = compound->Process(true, false, m_serverId);
    if (reqId == 0) {
        // Not sent: no call answers, so the outcome is told now.
        delete compound;
        // The leading :: picks the free function; inside the class the plain name finds the
        // getter, which takes no argument.
        m_errorMsg = ::GetErrorMsg(Json::Value());
        Done();
        return;
    }
    m_reqId = reqId;
    // After every reply handler: a recovery enable sent by one of them keeps its id.
    connect(compound, &BorvCompoundWebApi::SigCompoundFinished, this, [this, reqId] {
        if (m_reqId == reqId)
            m_reqId = 0;
    });
}

// Success needs no action, as AcquireBack then decides the outcome. On failure the attempt is
// settled here, and the answer for the skipped "Acquire" finds m_acquireDone set and returns.
void VASimulatorTaskAcquire::DisableBack(bool ok, const Json::Value &reply, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    using namespace VASimulatorTaskAcquireFile;
    if (ok || m_acquireDone)
        return;
    m_errorMsg = GetErrorMsgFromCode(reply);
    // The disable may have been done before the failure.
    EnableAgain();
    Done();
}

void VASimulatorTaskAcquire::EnableAgain()
{
    using namespace VASimulatorTaskAcquireFile;
    if (!m_enabledBefore)
        return;
    Json::Value enable(Json::objectValue);
    enable["ids"] = TaskIds();
    m_reqId = SendWebApi(QLatin1String(kTaskApi), QStringLiteral("EnableTask"), 1, m_serverId, enable,
                         QSharedPointer<BorvWebApiCallback>());
}

// m_acquired or the message is set before Done, so that a receiver of the signal can read either
// at once.
void VASimulatorTaskAcquire::AcquireBack(bool ok, const Json::Value &reply, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    if (m_acquireDone)
        return;
    if (ok) {
        m_acquired = true;
        m_keepAliveTimer.start();
    } else {
        m_errorMsg = GetErrorMsgFromCode(reply);
        // The disable before it went through: a task refused the adjuster is not left disabled.
        EnableAgain();
    }
    Done();
}

void VASimulatorTaskAcquire::Done()
{
    // Set before the signal: a receiver may call Acquire again, which clears the flag, and setting
    // it afterwards would make the new attempt's answers be ignored.
    m_acquireDone = true;
    emit SigAcquireDone();
}

void VASimulatorTaskAcquire::EnableKeepAlive(bool enable)
{
    if (enable)
        m_keepAliveTimer.start();
    else
        m_keepAliveTimer.stop();
}

// The check matters because EnableKeepAlive starts the timer whether or not the slot is held. An
// earlier keep-alive is aborted first, so they do not pile up on a slow connection.
void VASimulatorTaskAcquire::SendKeepAlive()
{
    using namespace VASimulatorTaskAcquireFile;
    if (!m_acquired)
        return;
    if (m_keepAliveReqId > 0)
        AbortReq(m_keepAliveReqId);
    Json::Value params(Json::objectValue);
    params["id"] = m_taskId;
    m_keepAliveReqId = SendWebApi(QLatin1String(kSimulatorApi), QStringLiteral("KeepAlive"), 1, m_serverId, params,
                                  QSharedPointer<BorvWebApiCallback>());
}

void VASimulatorTaskAcquire::Release()
{
    using namespace VASimulatorTaskAcquireFile;
    if (!m_acquired)
        return;
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    if (m_keepAliveReqId > 0) {
        AbortReq(m_keepAliveReqId);
        m_keepAliveReqId = 0;
    }
    // Cleared before sending, so the destructor's call after an explicit Release finds nothing
    // left to do.
    m_acquired = false;
    m_keepAliveTimer.stop();
    auto *compound = new BorvCompoundWebApi(this);
    Json::Value remove(Json::objectValue);
    remove["id"] = m_taskId;
    remove["blRelease"] = true;
    compound->AddApi(QLatin1String(kSimulatorApi), QStringLiteral("Remove"), 1, remove, QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>());
    // Undoes Acquire in reverse order: the slot goes first, then the task is enabled.
    if (m_enabledBefore) {
        Json::Value enable(Json::objectValue);
        enable["ids"] = TaskIds();
        compound->AddApi(QLatin1String(kTaskApi), QStringLiteral("EnableTask"), 1, enable,
                         QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>());
    }
    if (compound->Process(false, false, m_serverId) == 0) {
        delete compound;
        return;
    }
    // Sent whatever becomes of this object: the compound, a child, goes with it without aborting
    // the request; no answer is read.
    compound->DetachReqId();
}
