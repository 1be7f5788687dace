#include "webapi/BorvWebApiCompounder.h"

#include "webapi/BorvWebApiMgr.h"

BorvWebApiCompounder *BorvWebApiCompounder::CreateCompounder(QObject *owner, const char *slot,
                                                             bool blReportAbort)
{
    return new BorvWebApiCompounder(owner, slot, blReportAbort);
}

BorvWebApiCompounder::BorvWebApiCompounder(QObject *owner, const char *slot, bool blReportAbort)
    : QObject(nullptr), m_blReportAbort(blReportAbort)
{
    const bool connected = owner && slot && connect(this, SIGNAL(SigFinished(bool)), owner, slot);
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    if (!connected || !mgr) {
        m_blDone = true;
        deleteLater();
        return;
    }
    connect(mgr, &BorvWebApiMgr::SigReqAborted, this, &BorvWebApiCompounder::SlotReqAborted);
    connect(mgr, &BorvWebApiMgr::SigReqRemoved, this, &BorvWebApiCompounder::SlotReqRemoved);
    QMetaObject::invokeMethod(this, "SlotCheckEmpty", Qt::QueuedConnection);
}

void BorvWebApiCompounder::SlotCheckEmpty()
{
    if (!m_blDone && m_reqIds.isEmpty()) {
        m_blDone = true;
        DisconnectManager();
        emit SigFinished(m_blAborted);
        deleteLater();
    }
}

BorvWebApiCompounder::~BorvWebApiCompounder()
{
    Abort();
}

void BorvWebApiCompounder::AddReq(int reqId)
{
    if (reqId > 0) {
        m_reqIds.append(reqId);
    }
}

void BorvWebApiCompounder::AddReq(QList<int> reqIds)
{
    for (int id : reqIds) {
        AddReq(id);
    }
}

void BorvWebApiCompounder::DisconnectManager()
{
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        disconnect(mgr, nullptr, this, nullptr);
    }
}

void BorvWebApiCompounder::SlotReqRemoved(int ReqId)
{
    if (m_blDone) {
        return;
    }
    m_reqIds.removeAll(ReqId);
    if (!m_reqIds.isEmpty()) {
        return;
    }
    m_blDone = true;
    DisconnectManager();
    emit SigFinished(m_blAborted);
    deleteLater();
}

void BorvWebApiCompounder::SlotReqAborted(int AbortedReqId)
{
    if (m_blDone || !m_reqIds.contains(AbortedReqId)) {
        return;
    }
    if (m_blReportAbort) {
        m_blAborted = true;
        return;
    }
    m_blDone = true;
    DisconnectManager();
    disconnect(this, nullptr, nullptr, nullptr);
    m_reqIds.clear();
    deleteLater();
}

void BorvWebApiCompounder::Abort()
{
    DisconnectManager();
    disconnect(this, nullptr, nullptr, nullptr);
    const QList<int> ids = m_reqIds;
    m_reqIds.clear();
    for (int id : ids) {
        AbortReq(id);
    }
    if (!m_blDone) {
        m_blDone = true;
        deleteLater();
    }
}
