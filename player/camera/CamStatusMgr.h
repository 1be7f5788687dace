#pragma once
// The process-wide camera status manager: every part of the client that shows cameras, I/O
// modules, POS devices or IP speakers registers its items here and learns their live status.
// The manager groups the registered items by server, runs one status stream per server with
// items and a registered address (CrvMfHandler), keeps the latest record of every item, compares
// each new record with the stored one and emits only what changed. It forwards newer alert
// times and resets the items of a server whose stream keeps failing.
//
// Life cycle: CreateInstance at start-up, SetActivate(true) when the sign-in is done,
// SetActivate(false) when the sign-out is prepared (every client is dropped, every stream
// stopped, and the stored records, addresses and alert times are cleared, so that the next
// sign-in shows nothing of the previous server), FreeInstance when the application releases its
// services (each stream thread is aborted and joined).
//
// Client contract: connect the signals you need (every signal goes to every connected object:
// check the key; the two alert signals carry the key with its DI port index set to the DI alert
// value or the I/O module's alert bits), call RegisterCrvInfo for each server among your items,
// then RegisterClient(this, items, related); again whenever your items change, and
// UnregisterClient(this) when you no longer need them. A client destroyed while registered is
// unregistered then. Registering the same items again re-sends their latest records on the next
// pass of the event loop without touching the streams.
//
// Change detection: a record is compared with the stored one under its key with the DI port
// index set to its DI alert value (for an I/O module: its alert bits), so that while an alert is
// on every part sends the record again; the end of a DI alert is sent as an item alert.
//
// GUI thread only; the stream results arrive through queued connections, one part at a time
// (alert times, then cameras, then I/O modules). Journal category "cam_status".

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>

#include "player/camera/CamStatusMetaTypes.h"
#include "player/camera/CrvMfFetcher.h"

class CamStatusClientInfo;
class CrvMfHandler;

class CamStatusMgr : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static CamStatusMgr *GetInstance();
    static void FreeInstance();

    void SetActivate(bool on);
    bool IsActive() const { return m_active; }
    void RegisterCrvInfo(int crvId);
    void RegisterClient(QObject *client, QSet<ItemIdentifier> items, QObject *relatedClient);
    void UnregisterClient(QObject *client);
    void UpdateClient(QObject *client, bool delayed);
    QString GetClientString() const;

    // What the manager holds, for the views that ask and for tests.
    bool HasStatus(const ItemIdentifier &item) const;
    CameraStatusInfo GetCameraStatus(const ItemIdentifier &item) const;
    IoModuleStatusInfo GetIoModuleStatus(const ItemIdentifier &item) const;
    QList<int> GetStreamServers() const;
    const CrvMfHandler *GetHandler(int crvId) const { return m_handlers.value(crvId); }

    // The fetcher of the streams started from now on (a test's scripted one); the multipart
    // reader by default.
    void SetFetcherFactory(CrvMfFetcherFactory factory);

signals:
    void SigCamStatusChanged(CameraStatusInfo Status);
    void SigIoModuleStatusChanged(IoModuleStatusInfo Status);
    void SigAlertDetectTypeChanged(ItemIdentifier Item, QString strAlertDetectType);
    void SigItemAlertChanged(ItemIdentifier Item, QString strItemAlert);
    void SigAllTrigEvtChanged(CameraStatusInfo CamStsInfo);
    void SigNeedToReloadAlert(bool blForce);
    void SigDelayUpdate(const ItemIdentifier &Item);

public slots:
    void SlotEmitStatusInfo(const ItemIdentifier &Item, bool blDelayUpdate = false);
    void SlotUpdateFetchers();
    void SlotResetCrvItems(int CrvId);
    // The host's link came back: every stream reconnects at once.
    void SlotLinkChanged();
    void SlotUpdateCameraStatusMap(CameraStatusInfoMap CamStsInfoMap);
    void SlotUpdateIoModuleStatusList(IoModuleStatusInfoList StatusList);
    void SlotUpdateAlertTime(qint64 AlertTime, qint64 AlertDelayedTime);

private:
    // Puts the recording servers of the server list into the remembered server statuses.
    void RememberServerStatuses();
    bool m_linkWasLost = false;
    CamStatusMgr();
    ~CamStatusMgr() override;

    void RestartMultipartFetch(int crvId, QSet<ItemIdentifier> items);
    QHash<int, QSet<ItemIdentifier>> ClassifyItems(const QSet<ItemIdentifier> &items) const;
    QSet<ItemIdentifier> GetAllClientItems() const;
    void EmitCameraStatusChanges(CameraStatusInfo record, bool force);
    void EmitIoModuleStatusChanges(const IoModuleStatusInfo &record, bool force);

    static CamStatusMgr *m_instance;
    static QMutex m_instanceMutex;

    QHash<int, QSet<ItemIdentifier>> m_crvItems;
    QHash<ItemIdentifier, CameraStatusInfo> m_camStatus;
    QHash<ItemIdentifier, IoModuleStatusInfo> m_ioStatus;
    QHash<int, CrvInfo> m_crvInfos;
    QHash<int, CrvMfHandler *> m_handlers;
    QHash<QObject *, CamStatusClientInfo *> m_clients;
    qint64 m_alertTime = 0;
    qint64 m_alertDelayedTime = 0;
    bool m_active = false;
    CrvMfFetcherFactory m_factory = CreateMultipartCrvMfFetcher;
};
