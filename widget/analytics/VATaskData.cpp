/*
 * Holds the analytics tasks of a server as raw JSON by id and keeps them fresh. Refresh asks for
 * the list; RefreshBack stores it, emits SigRefreshDone and starts the timer, which calls Refresh
 * again when it runs out. A matching WebSocket message starts the same round early. The
 * constructor loads nothing, so the map is empty until a first round has been answered. Between
 * request and reply m_ready is false, while the getters still answer from the previous map.
 */
#include "widget/analytics/VATaskData.h"

#include <algorithm>

#include <QDateTime>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/analytics/VAClock.h"

VATaskData::VATaskData(QObject *parent, int crvId) : QObject(parent), m_crvId(crvId)
{
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &VATaskData::SlotWebSocketUpdate);
    }
}

VATaskData::~VATaskData()
{
    StopTimer();
    if (m_refreshReqId > 0) {
        AbortReq(m_refreshReqId);
    }
}

void VATaskData::StartTimer()
{
    StopTimer();
    m_timerId = VAClock::Instance()->Schedule(this, kReloadMs, [this]() {
        m_timerId = 0;
        Refresh();
    });
}

void VATaskData::StopTimer()
{
    if (m_timerId > 0) {
        VAClock::Instance()->Cancel(m_timerId);
        m_timerId = 0;
    }
}

void VATaskData::Refresh()
{
    m_ready = false;
    // An early refresh replaces the scheduled one. RefreshBack starts the interval anew, so it
    // counts from the reply, not from the request.
    StopTimer();
    if (m_refreshReqId > 0) {
        AbortReq(m_refreshReqId);
        m_refreshReqId = 0;
    }
    // Today in the server's view, from its midnight to the next.
    Json::Value params(Json::objectValue);
    params["blGetTodayEvtCnt"] = true;
    // Without time information the request goes out without the two bounds. addDays steps the
    // calendar date, not a fixed number of seconds.
    if (const TimeInfo *time = GlobalStore::GetTimeInfo()) {
        const QDateTime midnight(time->CurrentDateTime().date(), QTime(0, 0));
        params["startTime"] = Json::UInt(time->GetUtcInSecFromDateTime(midnight, true));
        params["endTime"] = Json::UInt(time->GetUtcInSecFromDateTime(midnight.addDays(1), true));
    }
    m_refreshReqId = SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("ListTask"), 1, m_crvId,
                                params, nullptr,
                                QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VATaskData>(
                                    this, &VATaskData::RefreshBack)),
                                nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void VATaskData::RefreshBack(bool ok, const Json::Value &data, const Json::Value &,
                             QSharedPointer<Destructible>)
{
    m_ready = true;
    m_refreshReqId = 0;
    m_listCut = ListReplyCut::OfDelivering(ok);
    // A refused list drops the old tasks and their count; after another failure both stay as they
    // were.
    if (m_listCut.GetState() == ListReplyCut::Refused) {
        m_taskMap.clear();
        m_enabledCount = 0;
    }
    if (ok) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG)) {
            VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::WriteRedacted(data).c_str());
        }
        m_taskMap.clear();
        m_enabledCount = 0;
        const Json::Value &tasks = VTRYJson::MemberOrNull(data, "task");
        const Json::ArrayIndex count = tasks.isArray() ? tasks.size() : 0;
        // The limit counts stored ids, so a repeated id takes no extra place. Without a "task"
        // array the count is 0 and the map stays empty.
        for (Json::ArrayIndex i = 0; i < count && m_taskMap.size() < kMaxTasks; ++i) {
            const Json::Value &task = tasks[i];
            if (!task.isObject()) {
                continue;
            }
            const int id = JsonIn(task, "id", 0);
            m_taskMap.insert(id, task);
        }
        // Counted over the map, so that a task listed twice counts once, as its last record.
        for (const Json::Value &task : qAsConst(m_taskMap)) {
            // A record without "deleted" falls back to true and is not counted.
            if (JsonIn(task, "enable", false) && !JsonIn(task, "deleted", true)) {
                ++m_enabledCount;
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to load qva task");
    }
    emit SigRefreshDone(ok);
    // Reached after a failure too, so the next attempt needs no outside help. If a slot of the
    // signal has called Refresh, there is still a single pending call, as StartTimer cancels the
    // old one.
    StartTimer();
}

void VATaskData::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData)
{
    // The content of the record is not read: its presence is enough to reload the whole list.
    if (Cmd != WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE || !jsonData.isObject() ||
        !jsonData.isMember("videoAnalyticsTaskRecord")) {
        return;
    }
    Refresh();
    emit SigDoRefresh();
}

namespace VATaskDataFile {

const Json::Value &Task(const QMap<int, Json::Value> &map, int id)
{
    // Static, because a reference to it is returned and must outlive the call. A reference to a
    // found task holds only until that entry is replaced or the map cleared.
    static const Json::Value none;
    const auto it = map.constFind(id);
    return it == map.constEnd() ? none : *it;
}

}  // namespace VATaskDataFile

bool VATaskData::GetTaskEnabledValue(int id) const
{
    return JsonIn(VATaskDataFile::Task(m_taskMap, id), "enable", false);
}

bool VATaskData::GetTaskDeletedValue(int id) const
{
    // An unknown id reads the null value, so the fallback applies and the task counts as deleted.
    return JsonIn(VATaskDataFile::Task(m_taskMap, id), "deleted", true);
}

bool VATaskData::IsTaskScheduleOn(int id) const
{
    return JsonIn(VATaskDataFile::Task(m_taskMap, id), "scheduleOn", false);
}

int VATaskData::GetTransStatus(int id) const
{
    return JsonIn(VATaskDataFile::Task(m_taskMap, id), "transientSts", 0);
}

bool VATaskData::IsReachTaskMaxLimit() const
{
    // False with 3 enabled tasks, true from the 4th on; deleted ones are left out of the count.
    return m_enabledCount > 3;
}

QString VATaskData::GetNameListStr(const QString &idList) const
{
    // The listed ids looked up one by one (a group list asks this for every group: a walk over
    // every task for each was most of its filling). Only an id written as the number itself
    // names a task.
    QList<int> ids;
    for (const QString &part : idList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        // Converting back and comparing rejects other spellings: "12,3,03,3" keeps 12 and 3, since
        // 03 prints as 3 and the last 3 is a duplicate.
        if (ok && QString::number(id) == part && !ids.contains(id)) {
            ids.append(id);
        }
    }
    // Ascending ids give the order of the map, as in the other lists: the example yields the name
    // of 3, then that of 12. Ids without a task are dropped below.
    std::sort(ids.begin(), ids.end());
    QStringList names;
    for (int id : ids) {
        const auto it = m_taskMap.constFind(id);
        if (it != m_taskMap.constEnd()) {
            names.append(QString::fromStdString(JsonIn(*it, "name", "")));
        }
    }
    return names.join(QStringLiteral(", "));
}

QStringList VATaskData::GetUniqueNameList(int exceptId) const
{
    QStringList names;
    for (auto it = m_taskMap.constBegin(); it != m_taskMap.constEnd(); ++it) {
        if (it.key() != exceptId) {
            names.append(QString::fromStdString(JsonIn(*it, "name", "")));
        }
    }
    return names;
}

QList<QPair<QString, int>> VATaskData::GetNameIdList() const
{
    QList<QPair<QString, int>> list;
    for (auto it = m_taskMap.constBegin(); it != m_taskMap.constEnd(); ++it) {
        list.append({QString::fromStdString(JsonIn(*it, "name", "")), it.key()});
    }
    return list;
}

QList<QPair<QString, int>> VATaskData::GetPplNameIdList(bool skipDeleted) const
{
    QList<QPair<QString, int>> list;
    for (auto it = m_taskMap.constBegin(); it != m_taskMap.constEnd(); ++it) {
        const int type = JsonIn(*it, "analyze_type", -1);
        // A missing type falls back to -1 and matches neither value. With skipDeleted, a record
        // without "deleted" stays in the list, as the fallback here is false.
        if ((type == 3 || type == 6) && !(skipDeleted && JsonIn(*it, "deleted", false))) {
            list.append({QString::fromStdString(JsonIn(*it, "name", "")), it.key()});
        }
    }
    return list;
}
