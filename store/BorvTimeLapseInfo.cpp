#include "store/BorvTimeLapseInfo.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/GblStoreUtils.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

BorvTimeLapseInfo::CrvInfo::CrvInfo() : timer(new QTimer)
{
    timer->setSingleShot(true);
    timer->setInterval(kReloadMs);
}

BorvTimeLapseInfo::BorvTimeLapseInfo(QObject *parent) : QObject(parent)
{
    RegCrvId(0);
    StorePushLink::Connect(this);
    connect(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigServiceStatusChanged, this,
            &BorvTimeLapseInfo::SlotServiceStatusChanged);
}

BorvTimeLapseInfo::~BorvTimeLapseInfo() = default;

void BorvTimeLapseInfo::RegCrvId(int crvId)
{
    CrvInfo &entry = m_servers[crvId];
    ++entry.regCount;
    VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "RegCrvId CrvId %d, Count %d", crvId, entry.regCount);
    if (crvId > 0 && entry.regCount == 1) {
        entry.preloading = true;
        connect(entry.timer.data(), &QTimer::timeout, this, [this, crvId]() { Load(crvId); });
        Load(crvId);
    }
}

void BorvTimeLapseInfo::UnregCrvId(int crvId)
{
    CrvInfo &entry = m_servers[crvId];
    --entry.regCount;
    if (entry.regCount >= 1) {
        return;
    }
    if (entry.reqId > 0) {
        AbortReq(entry.reqId);
    }
    entry.timer->stop();
    entry.timer->disconnect(this);
    m_servers.remove(crvId);
}

void BorvTimeLapseInfo::Load(int crvId)
{
    if (!GlobalStore::GetAppsStatus()->IsAppEnabled(static_cast<BORV_APP>(kTimeLapseApp))) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG,
                 "Time lapse service is diabled in local host, abort load");
        return;
    }
    VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG, "Load CrvId %d", crvId);
    auto it = m_servers.find(crvId);
    if (it == m_servers.end()) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_ERROR, "CRV task map does not contain CrvId %d", crvId);
        return;
    }
    CrvInfo &entry = it.value();
    entry.timer->stop();
    if (entry.reqId > 0) {
        AbortReq(entry.reqId);
        entry.reqId = 0;
    }
    entry.reqId =
        SendWebApi(QStringLiteral("BORV.Vantory.TimeLapse"), QStringLiteral("ListTask"), 1, crvId,
                   Json::Value(), QSharedPointer<Destructible>(new IdHolder(crvId)),
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<BorvTimeLapseInfo>(this, &BorvTimeLapseInfo::LoadBack)),
                   nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void BorvTimeLapseInfo::SlotPreload()
{
    Load(0);
}

void BorvTimeLapseInfo::LoadBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible> owner)
{
    const IdHolder *holder = dynamic_cast<const IdHolder *>(owner.data());
    const int crvId = holder ? holder->GetId() : 0;
    auto it = m_servers.find(crvId);
    if (it == m_servers.end()) {
        return;  // unregistered meanwhile
    }
    it->preloading = false;
    it->reqId = 0;
    it->tasks.clear();
    it->cut = ListReplyCut::OfDelivering(ok);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_ERROR, "Failed to load time lapse info");
        // A list refused as too large leaves none of the tasks shown before: the list says so.
        if (it->cut.GetState() == ListReplyCut::Refused)
            emit SigLoadTimeLapseInfoBack(crvId);
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG3, "Time Lapse info:%s",
                 VTRYJson::WriteRedacted(data).c_str());
    }
    const Json::Value &tasks = VTRYJson::MemberOrNull(data, "task");
    if (tasks.isArray()) {
        for (const Json::Value &task : tasks) {
            UpdateTask(crvId, task, false);
        }
    }
    it = m_servers.find(crvId);
    it->cut = it->cut.KeptOf(tasks.isArray() ? tasks.size() : 0, tasks.isArray() ? tasks.size() : 0);
    emit SigLoadTimeLapseInfoBack(crvId);
    it = m_servers.find(crvId);  // a listener may have unregistered the server
    if (crvId > 0 && it != m_servers.end()) {
        it->timer->start(m_reloadMs);
    }
}

void BorvTimeLapseInfo::UpdateTask(int crvId, const Json::Value &task, bool notify)
{
    const TimeLapseTaskInfo info(crvId, JsonIn(task, "id", 0),
                                 QString::fromStdString(JsonIn(task, "name", "")), task, ++m_revision);
    m_servers[crvId].tasks.insert(info.id, info);
    if (notify) {
        emit SigTimeLapseTaskChanged(crvId, info.id, task);
    }
}

void BorvTimeLapseInfo::RemoveTask(int crvId, int taskId)
{
    m_servers[crvId].tasks.remove(taskId);
    emit SigTimeLapseTaskRemoved(crvId, taskId);
}

void BorvTimeLapseInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData)
{
    if (Cmd != WS_CMD_TIME_LAPSE_TASK_UPDATE || !HasJsonMember(jsonData, "timeLapseTaskRecord")) {
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG3, "%s", VTRYJson::WriteRedacted(jsonData).c_str());
    }
    GblStoreUtils::ForEachTaskChange(
        jsonData["timeLapseTaskRecord"], [this](const Json::Value &task) { UpdateTask(0, task, true); },
        [this](int id) { RemoveTask(0, id); });
    emit SigLoadTimeLapseInfoBack(0);
}

void BorvTimeLapseInfo::SlotServiceStatusChanged(ADDON_SERVICE Service, bool blEnable)
{
    if (Service == ADDON_SERVICE_TIMELAPSE && blEnable) {
        Load(0);
    }
}

void BorvTimeLapseInfo::ResetToDefault()
{
    for (CrvInfo &entry : m_servers) {
        if (entry.reqId > 0) {
            AbortReq(entry.reqId);
        }
        entry.reqId = 0;
        // Polling a recording server of the previous host would reach the next host's server
        // of the same id: it stops, and so do the tasks of the previous host.
        entry.timer->stop();
        entry.preloading = false;
        entry.tasks.clear();
        entry.cut = ListReplyCut();
    }
    m_servers[0];
}

TimeLapseTaskInfo BorvTimeLapseInfo::TaskOf(int crvId, int taskId) const
{
    auto it = m_servers.constFind(crvId);
    return it == m_servers.constEnd() ? TimeLapseTaskInfo() : it->tasks.value(taskId);
}

bool BorvTimeLapseInfo::IsPreloading(int crvId) const
{
    auto it = m_servers.constFind(crvId);
    return it != m_servers.constEnd() && it->preloading;
}

bool BorvTimeLapseInfo::IsReloadScheduled(int crvId) const
{
    auto it = m_servers.constFind(crvId);
    return it != m_servers.constEnd() && it->timer->isActive();
}

QMap<int, TimeLapseTaskInfo> BorvTimeLapseInfo::GetTaskMap(int crvId) const
{
    auto it = m_servers.constFind(crvId);
    return it == m_servers.constEnd() ? QMap<int, TimeLapseTaskInfo>() : it->tasks;
}

ListReplyCut BorvTimeLapseInfo::GetListCut(int crvId) const
{
    auto it = m_servers.constFind(crvId);
    return it == m_servers.constEnd() ? ListReplyCut() : it->cut;
}

QString BorvTimeLapseInfo::GetTaskName(int crvId, int taskId) const
{
    return TaskOf(crvId, taskId).name;
}

Json::Value BorvTimeLapseInfo::GetTaskJson(int crvId, int taskId) const
{
    return TaskOf(crvId, taskId).data;
}

int BorvTimeLapseInfo::GetTaskSts(int crvId, int taskId) const
{
    return JsonIn(TaskOf(crvId, taskId).data, "status", 0);
}

int BorvTimeLapseInfo::GetTaskType(int crvId, int taskId) const
{
    return JsonIn(TaskOf(crvId, taskId).data, "type", 0);
}

QStringList BorvTimeLapseInfo::GetUniqueNameList(int crvId, int taskId) const
{
    QStringList names;
    const QMap<int, TimeLapseTaskInfo> tasks = GetTaskMap(crvId);
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        if (it.key() != taskId) {
            names.append(it.value().name);
        }
    }
    return names;
}
