#pragma once
// One recording server's status stream as the camera status manager sees it, on the GUI thread.
// It owns the thread "CrvMfHandlerThread" (2 MiB stack, lowest priority) and the CrvMfWorker on
// it, hands the worker the server's address, the host's address and cookie and the watched
// items through queued signals, and relays the worker's results to the GUI thread under the
// same signal names: for every complete part at most one SigAlertTimeFetched, then one
// SigCameraStatusFetched and one SigIoModuleStatusFetched; every third failure in a row one
// SigCrvMfFetchFailed.
//
// Restart(items) starts a new request when the set differs from the last one (an equal set
// neither aborts nor reconnects); an empty set stops the stream. Every restart and stop first
// aborts the connection from the GUI thread, so that a worker blocked in a read returns and
// takes the queued request. The destructor aborts for good, stops the thread and joins it; the
// worker is deleted when the thread finishes. GUI thread only.

#include <QObject>
#include <QThread>

#include "player/camera/CamStatusMetaTypes.h"
#include "player/camera/CrvMfFetcher.h"

class CrvMfWorker;

class CrvMfHandler : public QObject
{
    Q_OBJECT
public:
    explicit CrvMfHandler(QObject *parent, CrvMfFetcherFactory factory = CreateMultipartCrvMfFetcher);
    ~CrvMfHandler() override;

    void SetCrvInfo(const CrvInfo &info);
    void Restart(ItemIdSet items);
    // Connects again at once with the current items (the server is reachable again).
    void Reconnect();
    void Stop();

    const CrvInfo &GetCrvInfo() const { return m_crvInfo; }
    const ItemIdSet &GetItems() const { return m_items; }

signals:
    void SigRestart();
    void SigStop();
    void SigSetCrvInfo(const CrvInfo &info);
    void SigSetHost(const CrvInfo &host, const QString &cookie);
    void SigSetItems(const ItemIdSet &Items);
    void SigCrvMfFetchFailed(int CrvId);
    void SigCameraStatusFetched(CameraStatusInfoMap CamStsInfoMap);
    void SigIoModuleStatusFetched(IoModuleStatusInfoList StatusList);
    void SigAlertTimeFetched(qint64 AlertTime, qint64 AlertDelayedTime);

private:
    ItemIdSet m_items;
    CrvInfo m_crvInfo;
    QThread m_thread;
    CrvMfWorker *m_worker;
};
