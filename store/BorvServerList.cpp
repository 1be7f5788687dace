#include "store/BorvServerList.h"

#include <QMetaType>
#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GblStoreUtils.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace BorvServerListFile {
const int kCmsApp = 16;        // the central-management app, badged with the failover count
const int kCmdCrvUpdate = 14;  // push command "crvUpdate"
const char kQuilletModel[] = "Quillet";

QString LocalHostText()
{
    return StrTable::LoadStr(StrTable::vtry_common_local_host);
}
}  // namespace BorvServerListFile

BorvServerList::BorvServerList(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<BorvServerInfo>("BorvServerInfo");
    InitLocalhost();
    StorePushLink::Connect(this);
}

BorvServerList::~BorvServerList() = default;

void BorvServerList::InitLocalhost()
{
    m_localhost.ResetLocalHost();
}

bool BorvServerList::IsOnlineStatus(int status)
{
    return status == 0 || status == 14 || status == 17;
}

bool BorvServerList::IsNormalStatus(int status)
{
    return status == 0 || status == 14;
}

bool BorvServerList::IsFailoverNormalStatus(int failoverStatus)
{
    return failoverStatus == 1 || failoverStatus == 2 || failoverStatus == 4;
}

bool BorvServerList::IsUnderFailoverSts(int failoverStatus)
{
    return failoverStatus == 1 || failoverStatus == 4;
}

BorvServerInfo BorvServerList::ServerFromJson(const Json::Value &entry)
{
    auto text = [&entry](const char *key) { return QString::fromStdString(JsonIn(entry, key, "")); };
    BorvServerInfo info;
    info.SetCrvId(JsonIn(entry, "id", 0));
    info.SetName(text("name"));
    info.SetIp(text("ip"));
    info.SetPort(JsonIn(entry, "port", 5000));
    info.SetModel(text("crv_model"));
    info.SetCrossSite(true);
    info.SetStatus(static_cast<CMS_CRV_STATUS>(JsonIn(entry, "status", 0)));
    info.SetSid(text("accessToken"));
    info.SetCookie(text("cookie"));
    info.SetEnabled(JsonIn(entry, "enable", false));
    info.SetVolSize(JsonIn(entry, "volSpace", 0.0));
    info.SetSlaveMode(JsonIn(entry, "slave_mode", 0));
    info.SetHttps(JsonIn(entry, "useHttps", false));
    info.SetFailoverServ(text("failoverServer"));
    info.SetFailoverStatus(JsonIn(entry, "failoverStatus", 0));
    info.SetFailoverPairId(JsonIn(entry, "failover_pair_id", 0));
    info.SetCurDevCnt(JsonIn(entry, "curr_dev_num", 0));
    info.SetMaxDevCnt(JsonIn(entry, "max_cam_num", 0));
    info.SetRamSize(JsonIn(entry, "ramSize", 0));
    return info;
}

BorvServerInfo BorvServerList::GetServerInfo(int serverId) const
{
    if (serverId == 0) {
        return m_localhost;
    }
    return m_enabledServers.value(serverId, BorvServerInfo());
}

const BorvServerInfo *BorvServerList::FindServer(int serverId, bool withDisabled) const
{
    if (serverId == 0) {
        return &m_localhost;
    }
    auto it = m_enabledServers.constFind(serverId);
    if (it != m_enabledServers.constEnd()) {
        return &it.value();
    }
    if (withDisabled) {
        it = m_disabledServers.constFind(serverId);
        if (it != m_disabledServers.constEnd()) {
            return &it.value();
        }
    }
    return nullptr;
}

int BorvServerList::GetServerInfo(int serverId, BorvServerInfo &out, bool withDisabled) const
{
    if (const BorvServerInfo *found = FindServer(serverId, withDisabled)) {
        out = *found;
        return 0;
    }
    out.SetCrvId(serverId);
    out.SetName(BorvServerListFile::LocalHostText());
    return -1;
}

bool BorvServerList::IsServEnabled(int serverId) const
{
    return serverId == 0 || m_enabledServers.contains(serverId);
}

bool BorvServerList::IsRecServExist(int serverId) const
{
    return serverId == 0 || m_enabledServers.contains(serverId) || m_disabledServers.contains(serverId);
}

bool BorvServerList::IsRecServNormal(int serverId) const
{
    auto it = m_enabledServers.constFind(serverId);
    return it != m_enabledServers.constEnd() && IsNormalStatus(it.value().GetStatus());
}

bool BorvServerList::IsRecServOnline(int serverId) const
{
    auto it = m_enabledServers.constFind(serverId);
    return it != m_enabledServers.constEnd() && IsOnlineStatus(it.value().GetStatus());
}

bool BorvServerList::IsRecServNormal(const QString &name) const
{
    for (const BorvServerInfo &info : m_enabledServers) {
        if (info.GetName() == name) {
            return IsNormalStatus(info.GetStatus());
        }
    }
    return false;
}

bool BorvServerList::IsServerExist(int serverId, const QString &ip, int port) const
{
    for (const QMap<int, BorvServerInfo> *map : {&m_enabledServers, &m_disabledServers}) {
        for (auto it = map->constBegin(); it != map->constEnd(); ++it) {
            if (it.key() != serverId && it.value().GetIp() == ip && it.value().GetPort() == port) {
                return true;
            }
        }
    }
    return false;
}

void BorvServerList::GetMatchServerList(const QString &text, QList<int> &ids) const
{
    ids.clear();
    if (m_localhost.GetName().contains(text, Qt::CaseInsensitive)) {
        ids.append(0);
    }
    for (auto it = m_enabledServers.constBegin(); it != m_enabledServers.constEnd(); ++it) {
        if (it.value().GetName().contains(text, Qt::CaseInsensitive)) {
            ids.append(it.key());
        }
    }
}

QMap<int, BorvServerInfo> BorvServerList::GetRecServMap() const
{
    QMap<int, BorvServerInfo> result;
    for (auto it = m_enabledServers.constBegin(); it != m_enabledServers.constEnd(); ++it) {
        if (it.value().GetSlaveMode() == 0) {
            result.insert(it.key(), it.value());
        }
    }
    return result;
}

QList<BorvServerInfo> BorvServerList::GetRecServInFailoverList() const
{
    QList<BorvServerInfo> result;
    for (const BorvServerInfo &info : m_enabledServers) {
        if (info.GetSlaveMode() == 0 && IsFailoverNormalStatus(info.GetFailoverStatus())) {
            result.append(info);
        }
    }
    return result;
}

int BorvServerList::GetRecServInFailoverCnt() const
{
    return GetRecServInFailoverList().size();
}

int BorvServerList::GetInProgRecCrvCnt() const
{
    int count = 0;
    for (const BorvServerInfo &info : m_enabledServers) {
        if (info.GetSlaveMode() == 0 && IsUnderFailoverSts(info.GetFailoverStatus())) {
            ++count;
        }
    }
    return count;
}

QList<int> BorvServerList::GetQvaServIdList() const
{
    QList<int> ids;
    if (StoreLinks::IsCrvHasQva(0)) {
        ids.append(0);
    }
    for (auto it = m_enabledServers.constBegin(); it != m_enabledServers.constEnd(); ++it) {
        if (it.value().GetSlaveMode() == 0 && StoreLinks::IsCrvHasQva(it.key())) {
            ids.append(it.key());
        }
    }
    return ids;
}

QList<QPair<QString, int>> BorvServerList::GetServNameIdList(bool withDisabled) const
{
    QList<QPair<QString, int>> result;
    result.append(qMakePair(m_localhost.GetName(), m_localhost.GetCrvId()));
    for (const BorvServerInfo &info : m_enabledServers) {
        if (info.GetSlaveMode() == 0) {
            result.append(qMakePair(info.GetName(), info.GetCrvId()));
        }
    }
    if (withDisabled) {
        for (const BorvServerInfo &info : m_disabledServers) {
            if (info.GetSlaveMode() == 0) {
                result.append(qMakePair(info.GetName(), info.GetCrvId()));
            }
        }
    }
    return result;
}

QString BorvServerList::GetServName(int serverId, bool fallbackText, bool withDisabled) const
{
    QString name;
    if (serverId == 0) {
        name = m_localhost.GetName();
    } else {
        name = m_enabledServers.value(serverId).GetName();
        if (name.isEmpty() && withDisabled) {
            name = m_disabledServers.value(serverId).GetName();
        }
    }
    if (name.isEmpty() && fallbackText) {
        name = StrTable::LoadStr(QStringLiteral("vtry_common_status_unknown"));
    }
    return name;
}

BorvServerInfo BorvServerList::GetServInfoBeforeFailover(int serverId) const
{
    const BorvServerInfo *found = FindServer(serverId, true);
    if (!found) {
        // An unknown server has no name (not the host's "Local Host" text): a partner that a
        // reply names before the store knows it shows as "--", not as this host.
        BorvServerInfo unknown;
        unknown.SetCrvId(serverId);
        return unknown;
    }
    BorvServerInfo result = *found;
    if (IsUnderFailoverSts(result.GetFailoverStatus()) && result.GetFailoverPairId() > 0) {
        if (const BorvServerInfo *partner = FindServer(result.GetFailoverPairId(), true)) {
            result.SetName(partner->GetName());
            result.SetSlaveMode(partner->GetSlaveMode());
        }
    }
    return result;
}

QList<BorvServerInfo> BorvServerList::GetFilteredList(const ServListFilterCfg &cfg) const
{
    QList<BorvServerInfo> result;
    if (cfg.includeHost) {
        result.append(m_localhost);
    }
    for (const BorvServerInfo &info : m_enabledServers) {
        if (cfg.normalOnly && static_cast<int>(info.GetStatus()) != 0) {
            continue;
        }
        if (cfg.excludeSlave && info.GetSlaveMode() != 0) {
            continue;
        }
        if (cfg.excludeFailover && IsFailoverNormalStatus(info.GetFailoverStatus())) {
            continue;
        }
        if (!cfg.keepQuillet && info.GetModel() == QLatin1String(BorvServerListFile::kQuilletModel)) {
            continue;
        }
        result.append(info);
    }
    if (!cfg.excludeDisabled) {
        for (const BorvServerInfo &info : m_disabledServers) {
            result.append(info);
        }
    }
    return result;
}

QList<BorvServerInfo> BorvServerList::GetOriFailoverList() const
{
    // Each failover server from its own record: under failover a recording server and its
    // standby name each other as their pair, so the view before the failover would offer the
    // recording server (under the standby's name) in place of the standby.
    QList<BorvServerInfo> result;
    for (const QMap<int, BorvServerInfo> *servers : {&m_enabledServers, &m_disabledServers}) {
        for (const BorvServerInfo &info : *servers) {
            if (info.GetSlaveMode() == 1) {
                result.append(info);
            }
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const BorvServerInfo &a, const BorvServerInfo &b) {
        return a.GetCrvId() < b.GetCrvId();
    });
    return result;
}

void BorvServerList::SetLocalhostConnectionInfo(const QString &ip, int port, const QString &sid, bool https)
{
    m_localhost.SetIp(ip);
    m_localhost.SetPort(port);
    m_localhost.SetSid(sid);
    m_localhost.SetHttps(https);
}

void BorvServerList::RetranslateUi()
{
    m_localhost.SetName(BorvServerListFile::LocalHostText());
}

int BorvServerList::LoadServerList()
{
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "BorvServerList::SlotUpdateServerList()");
    Json::Value params(Json::objectValue);
    params["blNeedStatus"] = true;
    params["blGetSortInfo"] = true;
    params["blRuntimeInfo"] = true;
    params["UserId"] = GlobalStore::GetGlobalInfo()->GetUid();
    params["slaveMode"] = -1;
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    m_loadReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.CMS.SlavecrvList"), QStringLiteral("Load"), 1, 0, params,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvServerList>(
                       this, &BorvServerList::LoadServerListBack)));
    return m_loadReqId;
}

void BorvServerList::LoadServerListBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    m_ready = true;
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "BorvServerList::UpdateServerListBack(): blApiSuccess=[%d]",
             success ? 1 : 0);
    if (!success) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update server list");
        emit SigServerLoadDone(false);
        return;
    }
    m_enabledServers.clear();
    m_disabledServers.clear();
    const Json::Value &list = data.isObject() ? data["slavecrv"] : Json::Value::nullSingleton();
    if (list.isArray()) {
        for (const Json::Value &entry : list) {
            const BorvServerInfo info = ServerFromJson(entry);
            if (info.GetCrvId() <= 0) {
                continue;  // id 0 is the host itself, never a listed server
            }
            // A later entry with the same id replaces the earlier one, in whichever list.
            m_enabledServers.remove(info.GetCrvId());
            m_disabledServers.remove(info.GetCrvId());
            (info.IsEnabled() ? m_enabledServers : m_disabledServers).insert(info.GetCrvId(), info);
        }
    }
    emit SigServerLoadDone(true);
    UpdateFailoverBadge();
}

void BorvServerList::UpdateFailoverBadge()
{
    StoreLinks::SetBadgeNum(BorvServerListFile::kCmsApp, GetRecServInFailoverCnt());
}

void BorvServerList::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (static_cast<int>(CmdType) != BorvServerListFile::kCmdCrvUpdate) {
        return;
    }
    QMap<int, Json::Value> updated;
    QList<int> deletedIds;
    if (!GblStoreUtils::ParseWebSocketData(updated, deletedIds, jsonData, "crvRecord", "id", "slavecrv")) {
        return;
    }
    QList<int> updateIds;
    QList<int> addIds;
    QList<int> statusChangedIds;
    for (auto it = updated.constBegin(); it != updated.constEnd(); ++it) {
        const int id = it.key();
        if (id <= 0) {
            continue;  // id 0 is the host itself, never a listed server
        }
        const BorvServerInfo info = ServerFromJson(it.value());
        QMap<int, BorvServerInfo> *holder = m_enabledServers.contains(id)    ? &m_enabledServers
                                            : m_disabledServers.contains(id) ? &m_disabledServers
                                                                             : nullptr;
        if (holder) {
            const BorvServerInfo old = holder->take(id);
            if (IsOnlineStatus(old.GetStatus()) != IsOnlineStatus(info.GetStatus())) {
                statusChangedIds.append(id);
            }
        } else {
            addIds.append(id);
        }
        // The record is stored under the id it was listed by in the message.
        BorvServerInfo stored = info;
        stored.SetCrvId(id);
        (stored.IsEnabled() ? m_enabledServers : m_disabledServers).insert(id, stored);
        updateIds.append(id);
    }
    for (int id : deletedIds) {
        m_enabledServers.remove(id);
        m_disabledServers.remove(id);
    }
    emit SigServerListUpdated(updateIds, deletedIds, addIds, statusChangedIds);
    UpdateFailoverBadge();
}

void BorvServerList::Reset()
{
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
    }
    m_loadReqId = 0;
    m_ready = false;
    m_enabledServers.clear();
    m_disabledServers.clear();
    // The host's name is a UI text, not data of the signed-in server: it stays.
    const QString hostName = m_localhost.GetName();
    InitLocalhost();
    m_localhost.SetName(hostName);
}
