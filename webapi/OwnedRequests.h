#pragma once
// The requests an object sent and has not tracked one by one (the replies to its clicks): each
// kept by id as it is sent, and every one still running aborted when the holder goes, so that
// no reply comes for an object gone. GUI thread only.

#include <QList>

#include "webapi/BorvWebApiMgr.h"

class OwnedRequests
{
public:
    OwnedRequests() = default;
    OwnedRequests(const OwnedRequests &) = delete;
    OwnedRequests &operator=(const OwnedRequests &) = delete;
    ~OwnedRequests() { AbortAll(); }

    // Keeps a request just sent (ids of 0 or below are none); the ended ones are let go.
    void Add(int reqId)
    {
        if (reqId <= 0) {
            return;
        }
        const QList<int> running = Running();
        QList<int> kept;
        for (int id : qAsConst(m_ids)) {
            if (running.contains(id)) {
                kept.append(id);
            }
        }
        kept.append(reqId);
        m_ids.swap(kept);
    }

    // Aborts every kept request that still runs: its callback is not called.
    void AbortAll()
    {
        const QList<int> running = Running();
        const QList<int> ids = m_ids;
        m_ids.clear();
        for (int id : ids) {
            if (running.contains(id)) {
                AbortReq(id);
            }
        }
    }

private:
    static QList<int> Running()
    {
        BorvWebApiMgr *manager = BorvWebApiMgr::GetInstance();
        return manager ? manager->GetReqIdList(false) : QList<int>();
    }

    QList<int> m_ids;
};
