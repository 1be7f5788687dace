/*
 * Holds the server's archiving tasks and keeps the abnormal count on the app's badge up to date.
 * Full records live in m_tasks; m_keys repeats id, category and type in a vector sorted by id, and
 * the two must change together. A list load and the pushed changes both go through UpdateTask, and
 * the badge is set once after the whole batch. Enabling the archiving service drops everything and
 * loads anew.
 */
#include "store/BorvArchivingInfo.h"

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/ArchivingUtil.h"
#include "store/GblStoreUtils.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

BorvArchivingInfo::BorvArchivingInfo(QObject *parent) : QObject(parent)
{
    StorePushLink::Connect(this);
    // SetServiceStatus is what emits this signal; service states taken from a list or from the
    // session start no load here.
    connect(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigServiceStatusChanged, this,
            &BorvArchivingInfo::SlotCheckArchServiceChanged);
}

BorvArchivingInfo::~BorvArchivingInfo() = default;

// Leaves the badge as it is and emits nothing; a caller that needs either must see to it.
void BorvArchivingInfo::ResetToDefault()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    ClearTasks();
    m_cut = ListReplyCut();
}

int BorvArchivingInfo::SlotLoad()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Archiving.Pull"), QStringLiteral("ListTask"), 1, 0,
                         Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvArchivingInfo>(
                             this, &BorvArchivingInfo::LoadBack)));
    return m_reqId;
}

void BorvArchivingInfo::LoadBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // Must be read before the next line overwrites m_cut, as the state of the previous load
    // decides whether the held tasks are dropped.
    const bool wasCut = !m_cut.IsWhole();
    m_cut = ListReplyCut::OfDelivering(ok);
    if (ok) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG)) {
            VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Archiving info:%s",
                     VTRYJson::WriteRedacted(data).c_str());
        }
        const Json::Value &tasks = VTRYJson::MemberOrNull(data, "task");
        m_cut = m_cut.KeptOf(tasks.isArray() ? tasks.size() : 0, tasks.isArray() ? tasks.size() : 0);
        // A cut list, or the first whole one after a cut or refused one: the tasks held are not
        // the server's list (those beyond the cut were never listed whole, and pushes of them
        // may never come), so the reply's tasks replace them. The list rebuilds its rows from
        // the store on the signal below.
        if (!m_cut.IsWhole() || wasCut) {
            ClearTasks();
        }
        // When nothing was cleared, the reply is merged over the held tasks: a task it does not
        // name stays until a push removes it or the store is cleared.
        if (tasks.isArray()) {
            for (const Json::Value &task : tasks) {
                UpdateTask(task);
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "Failed to load archiving info");
        // A list refused as too large: the tasks shown before no longer stand for the server's.
        // The list rebuilds its rows from the store on the signal below.
        if (m_cut.GetState() == ListReplyCut::Refused)
            ClearTasks();
    }
    // Sent on success and failure alike, after the store has its final content, because receivers
    // read the tasks from it.
    emit SigLoadArchivingInfoBack();
    UpdateBadge();
}

void BorvArchivingInfo::UpdateTask(const Json::Value &task)
{
    ArchivingTaskData entry;
    entry.id = JsonIn(task, "id", 0);
    if (!task.isObject() || entry.id <= 0) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "Task without an id ignored");
        return;
    }
    // The limit stops new ids only; a task already held is still updated when the store is full.
    if (m_tasks.size() >= kMaxTasks && !m_tasks.contains(entry.id)) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "More than %d tasks: task [%d] ignored", kMaxTasks,
                 entry.id);
        return;
    }
    entry.name = QString::fromStdString(JsonIn(task, "name", ""));
    entry.data = task;
    // Rises with each stored update, so even an identical record gets a new number.
    entry.revision = ++m_revision;
    entry.stsCateg = ArchivingUtil::GetStsCateg(task);
    // A record without a type keeps -1 here, while its category was worked out with type 1 and
    // GetTaskType answers 0.
    entry.type = JsonIn(task, "type", -1);
    const Json::Value &cameras = VTRYJson::MemberOrNull(task, "cameras");
    if (cameras.isArray()) {
        for (const Json::Value &camera : cameras) {
            entry.cameras.insert(JsonIn(camera, "id", 0), camera);
        }
    }
    ArchivingTaskKey key;
    key.id = entry.id;
    key.stsCateg = entry.stsCateg;
    key.type = entry.type;
    // The place is either that of the id's own key or where a new key keeps the order. With keys
    // 3, 5, 9, id 5 gives 1 and is replaced, id 7 gives 2 and is inserted before 9.
    const int place = KeyPlace(entry.id);
    if (place < m_keys.size() && m_keys.at(place).id == entry.id) {
        m_keys[place] = key;
    } else {
        m_keys.insert(place, key);
    }
    m_tasks.insert(entry.id, entry);
    // Emitted last, so that a slot reading the store finds the new record.
    emit SigArchivingTaskChanged(entry.id, task);
}

// The signal goes out even for an id that was not held.
void BorvArchivingInfo::RemoveTask(int id)
{
    const int place = KeyPlace(id);
    if (place < m_keys.size() && m_keys.at(place).id == id) {
        m_keys.remove(place);
    }
    m_tasks.remove(id);
    emit SigArchivingTaskRemoved(id);
}

// Empties both containers together and emits nothing per task.
void BorvArchivingInfo::ClearTasks()
{
    m_tasks.clear();
    m_keys.clear();
}

int BorvArchivingInfo::KeyPlace(int id) const
{
    // A load lists the tasks in id order: each new key goes at the end.
    if (m_keys.isEmpty() || m_keys.constLast().id < id) {
        return m_keys.size();
    }
    const auto at = std::lower_bound(m_keys.constBegin(), m_keys.constEnd(), id,
                                     [](const ArchivingTaskKey &key, int wanted) { return key.id < wanted; });
    return int(at - m_keys.constBegin());
}

void BorvArchivingInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData)
{
    if (Cmd != WS_CMD_ARCH_TASK_UPDATE || !HasJsonMember(jsonData, "archTaskRecord")) {
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG3, "%s", VTRYJson::WriteRedacted(jsonData).c_str());
    }
    GblStoreUtils::ForEachTaskChange(
        jsonData["archTaskRecord"], [this](const Json::Value &task) { UpdateTask(task); },
        [this](int id) {
            // Only a pushed deletion is passed on to StoreLinks; tasks dropped by ClearTasks are
            // not.
            RemoveTask(id);
            StoreLinks::NotifyArchivingDeleted(id);
        });
    UpdateBadge();
}

void BorvArchivingInfo::SlotCheckArchServiceChanged(ADDON_SERVICE Service, bool blEnable)
{
    // Disabling the service keeps the held tasks; only enabling it resets and reloads.
    if (Service != ADDON_SERVICE_ARCHIVING || !blEnable) {
        return;
    }
    ResetToDefault();
    SlotLoad();
}

void BorvArchivingInfo::UpdateBadge()
{
    StoreLinks::SetBadgeNum(kArchivingApp, GetAbnormalCnt());
}

int BorvArchivingInfo::GetTaskType(int id) const
{
    // An unknown id yields an empty entry and so 0, which is neither a one-time nor a schedule
    // type.
    return JsonIn(m_tasks.value(id).data, "type", 0);
}

bool BorvArchivingInfo::IsOneTimeTask(int id) const
{
    return ArchivingUtil::IsOneTimeType(GetTaskType(id));
}

int BorvArchivingInfo::GetTaskSts(int id) const
{
    // 0 is also a real status, so the result does not tell an unknown id from a pending task.
    return JsonIn(m_tasks.value(id).data, "status", 0);
}

bool BorvArchivingInfo::IsDeletedTask(int id) const
{
    return JsonIn(m_tasks.value(id).data, "deleted", false);
}

bool BorvArchivingInfo::IsAllDeleted(const QStringList &ids) const
{
    // An empty list gives true. Text that is no number becomes id 0, which is never stored, and so
    // gives false.
    for (const QString &text : ids) {
        if (!IsDeletedTask(text.toInt())) {
            return false;
        }
    }
    return true;
}

int BorvArchivingInfo::GetSameStorageTaskCnt(const QString &storagePath) const
{
    int count = 0;
    const std::string path = storagePath.toStdString();
    for (const ArchivingTaskData &task : m_tasks) {
        // Compares the whole path exactly and counts deleted tasks too. An empty path matches the
        // tasks without a "storagePath".
        if (JsonIn(task.data, "storagePath", "") == path) {
            ++count;
        }
    }
    return count;
}

int BorvArchivingInfo::GetAbnormalCnt() const
{
    // The tasks the list's "Abnormal" entry shows: a deleted or migrating task the entry leaves
    // out is not counted either, so the badge and the entry agree.
    int count = 0;
    // Walks the small keys instead of the JSON records; the category was fixed when UpdateTask
    // stored the task.
    for (const ArchivingTaskKey &task : m_keys) {
        if (task.stsCateg == ARCHIVING_CATEG_ABNORMAL) {
            ++count;
        }
    }
    return count;
}

QStringList BorvArchivingInfo::GetUniqueNameList(int id) const
{
    QStringList names;
    for (auto it = m_tasks.constBegin(); it != m_tasks.constEnd(); ++it) {
        // Leaves out the task's own name, so that keeping it is no clash; an id not held gives the
        // names of all tasks.
        if (it.key() != id) {
            names.append(it.value().name);
        }
    }
    return names;
}

BorvSrcInfo BorvArchivingInfo::GetSrcInfo(int id) const
{
    BorvSrcInfo set{QString()};
    // For an unknown id this is an empty entry: the result then has no cameras but still carries
    // the kind and the id.
    const ArchivingTaskData task = m_tasks.value(id);
    for (auto it = task.cameras.constBegin(); it != task.cameras.constEnd(); ++it) {
        BorvDevInfo camera{QString()};
        camera.id = it.key();
        camera.name = QString::fromStdString(JsonIn(it.value(), "newName", ""));
        set.cameras.append(camera);
    }
    set.kind = BorvSrcInfo::KIND_ARCHIVING;
    set.id = 0;  // the signed-in server
    set.subId = id;
    return set;
}
