/*
 * Keeps the analytics tasks in a map by id and answers queries from it. Two paths fill the map:
 * the reply to SlotLoad, handled in LoadBack, and pushes, handled in SlotWebSocketUpdate. Both
 * store a task through UpdateTask and finish with one SigTaskUpdated that carries the touched ids.
 * Most task details are read out of the stored JSON when asked for, and an m_reqId above 0 marks a
 * running load.
 */
#include "store/BorvIvaInfo.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/GblStoreUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

BorvIvaInfo::BorvIvaInfo(QObject *parent) : QObject(parent)
{
    // Registering the types by name lets queued connections copy these signal arguments.
    qRegisterMetaType<ItemIdentifier>("ItemIdentifier");
    qRegisterMetaType<ALERT_EVENT_TYPE>("ALERT_EVENT_TYPE");
    StorePushLink::Connect(this);
}

BorvIvaInfo::~BorvIvaInfo() = default;

int BorvIvaInfo::SlotLoad()
{
    // The earlier load is aborted first, since LoadBack zeroes m_reqId without checking which
    // request answered.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("ListTask"), 1, 0, Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<BorvIvaInfo>(this, &BorvIvaInfo::LoadBack)));
    return m_reqId;
}

void BorvIvaInfo::LoadBack(bool ok, const Json::Value &data, const Json::Value &,
                           QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // A failure leaves the cached tasks as they were and emits no signal.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to load iva info");
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "Iva info:%s",
                 VTRYJson::WriteRedacted(data).c_str());
    }
    QList<int> ids;
    const Json::Value &tasks = VTRYJson::MemberOrNull(data, "task");
    if (tasks.isArray()) {
        for (const Json::Value &task : tasks) {
            // Passing false holds back SigIvaTaskChanged during a load; listeners get the ids
            // together at the end, though SigUpdateAlertDetectType still goes out per task.
            UpdateTask(task, false);
            ids.append(JsonIn(task, "id", 0));
        }
    }
    emit SigTaskUpdated(ids);
}

void BorvIvaInfo::UpdateTask(const Json::Value &task, bool notify)
{
    IvaTaskData entry;
    entry.id = JsonIn(task, "id", 0);
    entry.name = QString::fromStdString(JsonIn(task, "name", ""));
    entry.task = task;
    // A task without an owner is announced with -2 here, whereas GetCrvId reports 0 for it.
    const int owner = JsonIn(task, "owner_crv_id", -2);
    // The insert must come before the signals: GetAlertDetectType below reads the task back from
    // m_tasks and would give the old value, or -1 for a new task.
    m_tasks.insert(entry.id, entry);
    if (notify) {
        emit SigIvaTaskChanged(entry.id, task);
    }
    emit SigUpdateAlertDetectType(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, entry.id, owner),
                                  static_cast<ALERT_EVENT_TYPE>(GetAlertDetectType(entry.id)));
}

void BorvIvaInfo::RemoveTask(int id)
{
    m_tasks.remove(id);
    emit SigIvaTaskRemoved(id);
}

void BorvIvaInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData)
{
    if (Cmd != WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE || !HasJsonMember(jsonData, "videoAnalyticsTaskRecord")) {
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG3, "%s",
                 VTRYJson::WriteRedacted(jsonData).c_str());
    }
    QList<int> ids;
    // Changes and deletions land in the same id list, so a listener of SigTaskUpdated must look an
    // id up to learn whether its task still exists.
    GblStoreUtils::ForEachTaskChange(
        jsonData["videoAnalyticsTaskRecord"],
        [this, &ids](const Json::Value &task) {
            UpdateTask(task, true);
            ids.append(JsonIn(task, "id", 0));
        },
        [this, &ids](int id) {
            RemoveTask(id);
            ids.append(id);
        });
    emit SigTaskUpdated(ids);
}

// Returns a reference into m_tasks, or to JsonCpp's shared null for an unknown id, which makes the
// getters fall back to their defaults. Do not keep the reference across a change of the map.
const Json::Value &BorvIvaInfo::TaskOf(int id) const
{
    auto it = m_tasks.constFind(id);
    return it == m_tasks.constEnd() ? Json::Value::nullSingleton() : it.value().task;
}

Json::Value BorvIvaInfo::GetTaskJson(int id) const
{
    return TaskOf(id);
}

QString BorvIvaInfo::GetTaskName(int id) const
{
    return m_tasks.value(id).name;
}

int BorvIvaInfo::GetCrvId(int id) const
{
    return JsonIn(TaskOf(id), "owner_crv_id", 0);
}

int BorvIvaInfo::GetAnalyzeType(int id) const
{
    return JsonIn(TaskOf(id), "analyze_type", 0);
}

int BorvIvaInfo::GetAlertDetectType(int id) const
{
    return JsonIn(TaskOf(id), "trigger_alert", 0) != 0 ? static_cast<int>(AlertEventType::kAnalyticsTask)
                                                       : -1;
}

bool BorvIvaInfo::IsTaskEnabled(int id) const
{
    return JsonIn(TaskOf(id), "enable", false);
}

int BorvIvaInfo::GetDisplayInfo(int id) const
{
    return JsonIn(TaskOf(id), "people_display_info", 0);
}

bool BorvIvaInfo::IsCamInTask(int cameraId) const
{
    for (const IvaTaskData &entry : m_tasks) {
        // A task without a camera_id counts as camera 0.
        if (JsonIn(entry.task, "camera_id", 0) == cameraId) {
            return true;
        }
    }
    return false;
}

// Names come in ascending id order; the task exceptId is left out, and equal names are not merged.
QList<QString> BorvIvaInfo::GetUniqueNameList(int exceptId) const
{
    QList<QString> names;
    for (auto it = m_tasks.constBegin(); it != m_tasks.constEnd(); ++it) {
        if (it.key() != exceptId) {
            names.append(it.value().name);
        }
    }
    return names;
}

QList<QPair<QString, int>> BorvIvaInfo::GetNameIdList() const
{
    QList<QPair<QString, int>> list;
    for (auto it = m_tasks.constBegin(); it != m_tasks.constEnd(); ++it) {
        list.append(qMakePair(it.value().name, it.key()));
    }
    return list;
}

void BorvIvaInfo::ResetToDefault()
{
    // A reply of the previous server must not fill the cache again after sign-out.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    // No signal reports the cleared tasks.
    m_tasks.clear();
}
