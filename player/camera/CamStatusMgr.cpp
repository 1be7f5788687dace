#include "player/camera/CamStatusMgr.h"

#include <QMutexLocker>
#include <algorithm>
#include <QStringList>

#include "core/JournalSender.h"
#include "core/TextBitwiseUtil.h"
#include "player/camera/CamStatusClientInfo.h"
#include "player/camera/CrvMfHandler.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "storeutil/ServerLookupUtils.h"

namespace CamStatusMgrFile {
const int kUnknownPosStatus = 9;
const int kDeletedConnStatus = -100;
const int kAlertFlagLength = 80;
}  // namespace CamStatusMgrFile

CamStatusMgr *CamStatusMgr::m_instance = nullptr;
QMutex CamStatusMgr::m_instanceMutex;

void CamStatusMgr::CreateInstance()
{
    QMutexLocker locker(&m_instanceMutex);
    if (!m_instance)
        m_instance = new CamStatusMgr();
}

CamStatusMgr *CamStatusMgr::GetInstance()
{
    return m_instance;
}

void CamStatusMgr::FreeInstance()
{
    QMutexLocker locker(&m_instanceMutex);
    delete m_instance;
    m_instance = nullptr;
}

CamStatusMgr::CamStatusMgr()
{
    RegisterCamStatusMetaTypes();
    // The slot's second argument has a default, which a member-pointer connection cannot give.
    connect(
        this, &CamStatusMgr::SigDelayUpdate, this, [this](const ItemIdentifier &item) { SlotEmitStatusInfo(item, false); },
        Qt::QueuedConnection);
}

CamStatusMgr::~CamStatusMgr()
{
    // The handlers stop and join their stream threads; the client records go with the manager.
    qDeleteAll(m_handlers);
    m_handlers.clear();
}

void CamStatusMgr::SetFetcherFactory(CrvMfFetcherFactory factory)
{
    m_factory = std::move(factory);
}

void CamStatusMgr::RememberServerStatuses()
{
    // The host's stream reports every recording server it manages; the ones this session
    // knows are taken from the server list, so that their reports are kept, not refused.
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers)
        return;
    const QMap<int, BorvServerInfo> known = servers->GetRecServMap();
    for (auto it = known.constBegin(); it != known.constEnd(); ++it) {
        const QString id = QString::number(it.key());
        if (it.key() != 0 && GetRecCrvStatus(id) == -1)
            SetRecCrvStatus(id, int(it.value().GetStatus()));
    }
}

void CamStatusMgr::SetActivate(bool on)
{
    m_active = on;
    if (on) {
        RememberServerStatuses();
        // Back from a lost link: every stream connects again now, not at its next retry.
        connect(ServerLinkState::GetInstance(), &ServerLinkState::SigLinkChanged, this,
                &CamStatusMgr::SlotLinkChanged, Qt::UniqueConnection);
        if (BorvServerList *servers = GlobalStore::GetServerList()) {
            connect(servers, &BorvServerList::SigServerListUpdated, this,
                    &CamStatusMgr::RememberServerStatuses, Qt::UniqueConnection);
            connect(servers, &BorvServerList::SigServerLoadDone, this, &CamStatusMgr::RememberServerStatuses,
                    Qt::UniqueConnection);
        }
        return;
    }
    // The next session's servers may be others.
    ClearRecCrvStatusList();
    if (!m_clients.isEmpty()) {
        for (CamStatusClientInfo *record : qAsConst(m_clients))
            record->deleteLater();
        m_clients.clear();
        SlotUpdateFetchers();
    }
    // Nothing of this session shows in the next one.
    m_crvItems.clear();
    m_camStatus.clear();
    m_ioStatus.clear();
    m_crvInfos.clear();
    m_alertTime = 0;
    m_alertDelayedTime = 0;
}

void CamStatusMgr::RegisterCrvInfo(int crvId)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Register crv info, CrvId = '%d'", crvId);
    const CrvInfo info(crvId);
    if (!info.IsValid()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Invalid crv info");
        return;
    }
    const auto known = m_crvInfos.constFind(crvId);
    if (known != m_crvInfos.constEnd() && *known != info) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_INFO, "Same crv id with differnet ip, port setting");
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_INFO, "Id = '%d', original (ip, port) = (%s, %d) / new (ip, port) = (%s, %d)",
                 crvId, known->ip.toUtf8().constData(), known->port, info.ip.toUtf8().constData(), info.port);
    }
    m_crvInfos.insert(crvId, info);
}

void CamStatusMgr::RegisterClient(QObject *client, QSet<ItemIdentifier> items, QObject *relatedClient)
{
    if (items.isEmpty() || !client)
        return;
    if (!m_active) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG2, "class [%s] try to register cam status when CamStatusMgr is disabled",
                 client->metaObject()->className());
        return;
    }
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Register client, client = '%p', item list size = '%d'",
             static_cast<void *>(client), int(items.size()));
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Register client, current clients = '%s'",
                 GetClientString().toUtf8().constData());
    CamStatusClientInfo *record = m_clients.value(client);
    if (!record) {
        record = new CamStatusClientInfo(this, relatedClient);
        m_clients.insert(client, record);
        connect(record, &CamStatusClientInfo::SigItemsChanged, this, &CamStatusMgr::SlotUpdateFetchers,
                Qt::DirectConnection);
        // A client destroyed without unregistering would otherwise keep its streams.
        connect(client, &QObject::destroyed, record, [this, client]() { UnregisterClient(client); });
    }
    record->SetItems(items);
    UpdateClient(client, true);
}

void CamStatusMgr::UnregisterClient(QObject *client)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Unregister client, client = '%p'", static_cast<void *>(client));
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Unregister client, current clients = '%s'",
                 GetClientString().toUtf8().constData());
    CamStatusClientInfo *record = m_clients.take(client);
    if (!record)
        return;
    record->deleteLater();
    SlotUpdateFetchers();
}

void CamStatusMgr::UpdateClient(QObject *client, bool delayed)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Update client, client = '%p'", static_cast<void *>(client));
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Update client, current clients = '%s'",
                 GetClientString().toUtf8().constData());
    const CamStatusClientInfo *own = m_clients.value(client);
    if (!own) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_WARNING, "The client to update is not registered in cam status manager");
        return;
    }
    QSet<ItemIdentifier> items;
    for (const CamStatusClientInfo *record : qAsConst(m_clients)) {
        if (record->ShouldAlsoUpdate(client))
            items.unite(record->GetItems());
    }
    items.unite(own->GetItems());
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Update client, client items = '%s'",
                 ItemIdentifier::GetItemsString(items).toUtf8().constData());
    for (const ItemIdentifier &item : qAsConst(items))
        SlotEmitStatusInfo(item, delayed);
}

QString CamStatusMgr::GetClientString() const
{
    QStringList names;
    for (auto it = m_clients.constBegin(); it != m_clients.constEnd(); ++it)
        names.append(QStringLiteral("0x%1").arg(quintptr(it.key()), 8, 16, QLatin1Char('0')));
    return names.join(QStringLiteral(", "));
}

bool CamStatusMgr::HasStatus(const ItemIdentifier &item) const
{
    return m_camStatus.contains(item) || m_ioStatus.contains(item);
}

CameraStatusInfo CamStatusMgr::GetCameraStatus(const ItemIdentifier &item) const
{
    return m_camStatus.value(item, CameraStatusInfo(item));
}

IoModuleStatusInfo CamStatusMgr::GetIoModuleStatus(const ItemIdentifier &item) const
{
    return m_ioStatus.value(item, IoModuleStatusInfo(item));
}

QList<int> CamStatusMgr::GetStreamServers() const
{
    QList<int> servers = m_handlers.keys();
    std::sort(servers.begin(), servers.end());
    return servers;
}

void CamStatusMgr::SlotEmitStatusInfo(const ItemIdentifier &Item, bool blDelayUpdate)
{
    if (blDelayUpdate) {
        emit SigDelayUpdate(Item);
        return;
    }
    const auto camera = m_camStatus.constFind(Item);
    if (camera != m_camStatus.constEnd()) {
        EmitCameraStatusChanges(*camera, true);
        return;
    }
    const auto module = m_ioStatus.constFind(Item);
    if (module != m_ioStatus.constEnd())
        EmitIoModuleStatusChanges(*module, true);
}

QSet<ItemIdentifier> CamStatusMgr::GetAllClientItems() const
{
    QSet<ItemIdentifier> items;
    for (const CamStatusClientInfo *record : qAsConst(m_clients))
        items.unite(record->GetItems());
    return items;
}

QHash<int, QSet<ItemIdentifier>> CamStatusMgr::ClassifyItems(const QSet<ItemIdentifier> &items) const
{
    QHash<int, QSet<ItemIdentifier>> byServer;
    for (const ItemIdentifier &item : items)
        byServer[item.GetCrvId()].insert(item);
    return byServer;
}

void CamStatusMgr::SlotUpdateFetchers()
{
    m_crvItems = ClassifyItems(GetAllClientItems());
    QSet<int> servers;
    for (auto it = m_handlers.constBegin(); it != m_handlers.constEnd(); ++it)
        servers.insert(it.key());
    for (auto it = m_crvItems.constBegin(); it != m_crvItems.constEnd(); ++it)
        servers.insert(it.key());
    for (int crvId : qAsConst(servers)) {
        const QSet<ItemIdentifier> items = m_crvItems.value(crvId);
        if (items.isEmpty())
            m_crvItems.insert(crvId, items);
        RestartMultipartFetch(crvId, items);
    }
}

void CamStatusMgr::RestartMultipartFetch(int crvId, QSet<ItemIdentifier> items)
{
    if (items.isEmpty()) {
        CrvMfHandler *handler = m_handlers.take(crvId);
        if (handler) {
            // Results still on their way from its thread must not reach the records.
            disconnect(handler, nullptr, this, nullptr);
            handler->deleteLater();
        }
        return;
    }
    const auto info = m_crvInfos.constFind(crvId);
    if (info == m_crvInfos.constEnd()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Needed crv info for multipart fetch is not available, CrvId = '%d'",
                 crvId);
        return;
    }
    CrvMfHandler *handler = m_handlers.value(crvId);
    if (!handler) {
        handler = new CrvMfHandler(this, m_factory);
        connect(handler, &CrvMfHandler::SigCrvMfFetchFailed, this, &CamStatusMgr::SlotResetCrvItems);
        connect(handler, &CrvMfHandler::SigCameraStatusFetched, this, &CamStatusMgr::SlotUpdateCameraStatusMap);
        connect(handler, &CrvMfHandler::SigIoModuleStatusFetched, this, &CamStatusMgr::SlotUpdateIoModuleStatusList);
        connect(handler, &CrvMfHandler::SigAlertTimeFetched, this, &CamStatusMgr::SlotUpdateAlertTime);
        m_handlers.insert(crvId, handler);
    }
    handler->SetCrvInfo(*info);
    handler->Restart(items);
}

void CamStatusMgr::SlotUpdateCameraStatusMap(CameraStatusInfoMap CamStsInfoMap)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3, "Update camera status list, list size = '%d'", int(CamStsInfoMap.size()));
    for (auto it = CamStsInfoMap.constBegin(); it != CamStsInfoMap.constEnd(); ++it) {
        EmitCameraStatusChanges(it.value(), false);
        m_camStatus.insert(it.value().key, it.value());
    }
}

void CamStatusMgr::EmitCameraStatusChanges(CameraStatusInfo record, bool force)
{
    ItemIdentifier changeKey = record.key;
    changeKey.SetDIPortIdx(record.diAlert);
    const auto stored = m_camStatus.constFind(changeKey);
    if (stored == m_camStatus.constEnd() || force) {
        emit SigCamStatusChanged(record);
        emit SigAlertDetectTypeChanged(changeKey, record.alertDetectType);
        emit SigItemAlertChanged(changeKey, record.itemAlert);
        emit SigAllTrigEvtChanged(record);
        return;
    }
    const CameraStatusInfo &old = *stored;
    // The DI alert takes no part in the records' equality, but its end must still reach the
    // clients that show it.
    if (record == old && record.diAlert == old.diAlert)
        return;
    if (record.connStatus == CamStatusMgrFile::kDeletedConnStatus) {
        record.alertDetectType.clear();
        record.itemAlert.clear();
    }
    if (record.connStatus != old.connStatus || record.mute != old.mute || record.volume != old.volume ||
        record.appRegions != old.appRegions || record.appTriggers != old.appTriggers ||
        record.posStatus != old.posStatus || record.speakerStatus != old.speakerStatus)
        emit SigCamStatusChanged(record);
    if (record.alertDetectType != old.alertDetectType)
        emit SigAlertDetectTypeChanged(changeKey, record.alertDetectType);
    if (record.itemAlert != old.itemAlert || record.diAlert != old.diAlert)
        emit SigItemAlertChanged(changeKey, record.itemAlert);
    if (record.allTrigEvt != old.allTrigEvt)
        emit SigAllTrigEvtChanged(record);
}

void CamStatusMgr::SlotUpdateIoModuleStatusList(IoModuleStatusInfoList StatusList)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3, "Update io module status list, list size = '%d'", int(StatusList.size()));
    for (const IoModuleStatusInfo &record : qAsConst(StatusList)) {
        EmitIoModuleStatusChanges(record, false);
        m_ioStatus.insert(record.key, record);
    }
}

void CamStatusMgr::EmitIoModuleStatusChanges(const IoModuleStatusInfo &record, bool force)
{
    using namespace CamStatusMgrFile;
    QString alertDetect = TextBitwiseUtil::GetAllZeroText(kAlertFlagLength);
    TextBitwiseUtil::SetFlag(alertDetect, record.alertDetectFlag);
    QString itemAlert = TextBitwiseUtil::GetAllZeroText(kAlertFlagLength);
    TextBitwiseUtil::SetFlags(itemAlert, TextBitwiseUtil::BitFlagToString(record.alertBits));
    ItemIdentifier changeKey = record.key;
    changeKey.SetDIPortIdx(record.alertBits);
    const auto stored = m_ioStatus.constFind(changeKey);
    if (stored == m_ioStatus.constEnd() || force) {
        emit SigIoModuleStatusChanged(record);
        emit SigAlertDetectTypeChanged(changeKey, alertDetect);
        emit SigItemAlertChanged(changeKey, itemAlert);
        return;
    }
    if (record == *stored)
        return;
    if (record.status != stored->status)
        emit SigIoModuleStatusChanged(record);
    if (record.alertDetectFlag != stored->alertDetectFlag)
        emit SigAlertDetectTypeChanged(changeKey, alertDetect);
    if (record.alertBits != stored->alertBits)
        emit SigItemAlertChanged(changeKey, itemAlert);
}

void CamStatusMgr::SlotLinkChanged()
{
    const ServerLinkState::State state = ServerLinkState::GetInstance()->GetState();
    if (state == ServerLinkState::STATE_LOST) {
        m_linkWasLost = true;
        return;
    }
    if (state == ServerLinkState::STATE_ONLINE && m_linkWasLost && m_active) {
        for (CrvMfHandler *handler : qAsConst(m_handlers))
            handler->Reconnect();
    }
    m_linkWasLost = false;
}

void CamStatusMgr::SlotResetCrvItems(int CrvId)
{
    ServerLinkState::GetInstance()->ReportTrouble(CrvId, "status stream");
    const auto items = m_crvItems.constFind(CrvId);
    if (items == m_crvItems.constEnd()) {
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Items of crv id '%d' can not be found on cam status manager", CrvId);
        return;
    }
    for (const ItemIdentifier &item : *items) {
        switch (item.GetType()) {
            case LAYOUT_ITEM_CAMERA:
            case LAYOUT_ITEM_DOOR:
            case LAYOUT_ITEM_POS:
            case LAYOUT_ITEM_IPSPEAKER: {
                // Kept reset, so that the server's next good part shows as a change.
                CameraStatusInfo &record = m_camStatus[item];
                record.Reset();
                record.posStatus = CamStatusMgrFile::kUnknownPosStatus;
                record.key = item;
                EmitCameraStatusChanges(record, true);
                break;
            }
            case LAYOUT_ITEM_IOMODULE: {
                IoModuleStatusInfo &record = m_ioStatus[item];
                record.Reset();
                record.key = item;
                EmitIoModuleStatusChanges(record, true);
                break;
            }
            default:
                VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_WARNING, "Unhandled reset of item, type = '%d'", int(item.GetType()));
                break;
        }
    }
}

void CamStatusMgr::SlotUpdateAlertTime(qint64 AlertTime, qint64 AlertDelayedTime)
{
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3, "Alert time (old, new) = (%lld, %lld)", m_alertTime, AlertTime);
    VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3, "Alert delay time (old, new) = (%lld, %lld)", m_alertDelayedTime,
             AlertDelayedTime);
    if (AlertTime > m_alertTime) {
        m_alertTime = AlertTime;
        emit SigNeedToReloadAlert(true);
    }
    if (AlertDelayedTime > m_alertDelayedTime) {
        m_alertDelayedTime = AlertDelayedTime;
        emit SigNeedToReloadAlert(false);
    }
}
