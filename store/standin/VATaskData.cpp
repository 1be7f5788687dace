/*
 * Presents the analytics task store as a plain map of task records and turns its loads into one
 * finished signal. Refresh remembers the request id; then either the store's update reports
 * success or the removal of that request reports failure, whichever comes first.
 */
#include "store/standin/VATaskData.h"

#include "store/BorvIvaInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"

VATaskData::VATaskData(QObject *parent) : QObject(parent)
{
    if (BorvIvaInfo *store = GlobalStore::GetIvaInfo()) {
        connect(store, &BorvIvaInfo::SigTaskUpdated, this, [this](QList<int>) {
            // An update with no refresh pending is ignored. While one is pending, any store update
            // completes it.
            if (m_reqId > 0) {
                // Cleared before the signal, so that the later removal of this request isn't
                // reported as a failure and a slot may call Refresh again.
                m_reqId = 0;
                emit SigRefreshDone(true);
            }
        });
    }
    if (BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance()) {
        connect(mgr, &BorvWebApiMgr::SigReqRemoved, this, [this](int id) {
            // A load that ended without updating the store failed (or was aborted).
            if (id == m_reqId) {
                m_reqId = 0;
                emit SigRefreshDone(false);
            }
        });
    }
}

QMap<int, Json::Value> VATaskData::GetMap() const
{
    QMap<int, Json::Value> map;
    if (const BorvIvaInfo *store = GlobalStore::GetIvaInfo()) {
        const QMap<int, IvaTaskData> tasks = store->GetTaskMap();
        for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
            map.insert(it.key(), it.value().task);
        }
    }
    return map;
}

void VATaskData::Refresh()
{
    if (BorvIvaInfo *store = GlobalStore::GetIvaInfo()) {
        // A second refresh replaces the remembered id, so the end of the earlier request no longer
        // counts.
        m_reqId = store->SlotLoad();
    }
}
