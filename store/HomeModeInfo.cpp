/*
 * Keeps one home-mode record per server and refreshes it by web requests. Load and Switch both go
 * through Send, which gives each request an owner object that carries the server id, and the
 * request id, to the reply handler. A load reply stores the record and emits SigInfoUpdated; a
 * switch reply only triggers a new load. Task queue messages lead to the same loads, filtered by
 * the highest task id seen so far.
 */
#include "store/HomeModeInfo.h"

#include <QMetaMethod>
#include <QStringList>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/StoreLinks.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"

namespace HomeModeInfoFile {
// The owner guard of a request: the server id for the reply, and the request's own id so that
// the reply can drop it from the running set.
class RequestOwner : public IdHolder
{
public:
    explicit RequestOwner(int crvId) : IdHolder(crvId) {}
    // Stays 0 until Send learns the id, which exists only once the request has been sent.
    int reqId = 0;
};
}  // namespace HomeModeInfoFile

HomeModeInfo::HomeModeInfo(QObject *parent) : QObject(parent)
{
    StorePushLink::Connect(this);
}

HomeModeInfo::~HomeModeInfo() = default;

int HomeModeInfo::ServerOf(const QSharedPointer<Destructible> &owner)
{
    // An owner that is null or of another type gives 0, which is also the id of the signed-in
    // host.
    const IdHolder *holder = dynamic_cast<const IdHolder *>(owner.data());
    return holder ? holder->GetId() : 0;
}

void HomeModeInfo::Finished(const QSharedPointer<Destructible> &owner)
{
    // Owners of another type were not made by Send, so there is no entry to drop.
    if (auto *request = dynamic_cast<HomeModeInfoFile::RequestOwner *>(owner.data())) {
        m_running.remove(request->reqId);
    }
}

int HomeModeInfo::Send(const char *method, int crvId, const Json::Value &params,
                       void (HomeModeInfo::*back)(bool, const Json::Value &, const Json::Value &,
                                                  QSharedPointer<Destructible>))
{
    QSharedPointer<HomeModeInfoFile::RequestOwner> owner(new HomeModeInfoFile::RequestOwner(crvId));
    const int id = SendWebApi(
        QStringLiteral("BORV.Vantory.HomeMode"), QString::fromLatin1(method), 1, crvId, params, owner,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeInfo>(this, back)), nullptr,
        BorvWebApi::REDIRECT_NONE, false, false);
    if (id > 0) {
        // The owner is shared with the request, so the id written here is what Finished reads when
        // the reply comes. An id of 0 or less is not tracked.
        owner->reqId = id;
        m_running.insert(id);
    }
    return id;
}

int HomeModeInfo::Load(int crvId)
{
    Json::Value params(Json::objectValue);
    params["need_mobiles"] = true;
    const int id = Send("GetInfo", crvId, params, &HomeModeInfo::LoadCallback);
    if (id > 0) {
        // A count and not a flag, since explicit loads may overlap: two loads of server 3 make it
        // 2, and only the second reply removes the entry. A request that was not sent leaves no
        // count behind.
        ++m_loading[crvId];
    }
    return id;
}

int HomeModeInfo::Switch(int crvId, bool on)
{
    Json::Value params(Json::objectValue);
    params["on"] = on;
    return Send("Switch", crvId, params, &HomeModeInfo::SwitchCallback);
}

Json::Value HomeModeInfo::GetJson(int crvId)
{
    auto it = m_records.constFind(crvId);
    if (it == m_records.constEnd()) {
        // Asked per camera and per paint: one load at a time, also while loads fail.
        if (!m_loading.contains(crvId)) {
            Load(crvId);
        }
        return Json::Value();
    }
    return it.value();
}

bool HomeModeInfo::IsHomeModeOn(int crvId)
{
    return JsonIn(GetJson(crvId), "on", false);
}

bool HomeModeInfo::IsHomeModeOnAndStmProfileEnabled(int crvId)
{
    // One copy serves all the tests, so they judge the same record and the cache is asked once.
    const Json::Value record = GetJson(crvId);
    return !record.empty() && JsonIn(record, "on", false) && JsonIn(record, "streaming_on", false) &&
           HasJsonMember(record, "stream_profile");
}

bool HomeModeInfo::IsCameraApplied(int crvId, int cameraId)
{
    const QString cameras = QString::fromStdString(JsonIn(GetJson(crvId), "cameras", ""));
    const QStringList parts = cameras.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        // Whole ids are compared: with "3,12,7" camera 12 is found and camera 1 is not.
        if (part.toInt() == cameraId) {
            return true;
        }
    }
    return false;
}

void HomeModeInfo::ConfirmSwitch(int crvId, bool on)
{
    if (!m_askBeforeSwitch) {
        Switch(crvId, on);
        return;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&HomeModeInfo::SigConfirmSwitch))) {
        // Nobody can ask the user: switching unasked could change recording schedules
        // behind the user's back, so the controls return instead.
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_WARNING, "No confirmation for home mode switch of [%d]",
                 crvId);
        emit SigRevertSwitch(crvId, !on);
        return;
    }
    emit SigConfirmSwitch(crvId, on);
}

void HomeModeInfo::AnswerConfirm(int crvId, bool on, bool yes, bool noMoreReminders)
{
    if (!yes) {
        // The controls already show the wanted state, so they get its opposite: a refused switch
        // to on sends false.
        emit SigRevertSwitch(crvId, !on);
        return;
    }
    if (noMoreReminders) {
        m_askBeforeSwitch = false;
    }
    Switch(crvId, on);
}

void HomeModeInfo::LoadCallback(bool ok, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible> owner)
{
    // This and the countdown come before the test of ok, so a failed load is released too.
    // Otherwise GetJson would take it as still running and never load that server again.
    Finished(owner);
    const int crvId = ServerOf(owner);
    auto loading = m_loading.find(crvId);
    // The entry can be missing, for example after ResetToDefault has cleared the counts.
    if (loading != m_loading.end() && --loading.value() <= 0) {
        m_loading.erase(loading);
    }
    if (!ok) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to get home mode info, errmsg: %s",
                 GetErrorMsg(data).toUtf8().constData());
        // A failed load keeps the record cached earlier, if there is one.
        return;
    }
    // Stored before the signal, so a listener that calls GetJson gets the new record.
    m_records.insert(crvId, data);
    emit SigInfoUpdated(crvId);
}

void HomeModeInfo::SwitchCallback(bool ok, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible> owner)
{
    Finished(owner);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to switch home mode info, errmsg: %s",
                 GetErrorMsg(data).toUtf8().constData());
    }
    // Reloads after a failed switch as well, so that the record and the listeners come back to
    // what the server really has.
    Load(ServerOf(owner));
}

void HomeModeInfo::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData)
{
    if (Cmd != WS_CMD_TASKQUEUE_UPDATE) {
        return;
    }
    const Json::Value &tasks = VTRYJson::MemberOrNull(jsonData, "taskqueue");
    // With no record cached there is nothing to refresh, and the mark stays where it was.
    if (!tasks.isArray() || m_records.isEmpty()) {
        return;
    }
    // Kept because the member is overwritten before the first-batch test below.
    const int previousMark = m_lastTaskId;
    int mark = m_lastTaskId;
    bool homeModeTask = false;
    for (const Json::Value &task : tasks) {
        const int id = JsonIn(task, "id", 0);
        // Compared with the old mark, which does not move during the loop, so the order within a
        // batch does not matter: with mark 10 and tasks 12, 11, 9, both 12 and 11 are looked at, 9
        // is skipped and the mark becomes 12.
        if (id <= m_lastTaskId) {
            continue;
        }
        // The whole batch moves the mark: its later tasks are not read again next time.
        mark = qMax(mark, id);
        homeModeTask = homeModeTask || JsonIn(task, "type", 0) == kHomeModeTaskType;
    }
    m_lastTaskId = mark;
    if (!homeModeTask || previousMark == 0) {
        return;  // the first batch after start only sets the mark
    }
    // A set, so a server shown in several windows is loaded once per batch.
    QSet<int> servers;
    for (int crvId : StoreLinks::OpenAppServerIds(kHomeModeApp)) {
        servers.insert(crvId);
    }
    if (!StoreLinks::OpenAppServerIds(kWidgetPanelApp).isEmpty()) {
        // The widget panel stands for the host, id 0.
        servers.insert(0);
    }
    for (int crvId : servers) {
        // Calls Load directly because GetJson would just return the outdated cached record.
        Load(crvId);
    }
}

void HomeModeInfo::ResetToDefault()
{
    for (int id : m_running) {
        AbortReq(id);
    }
    m_running.clear();
    // A count left over from an aborted load would keep GetJson from loading that server again.
    m_loading.clear();
    m_askBeforeSwitch = true;
    m_records.clear();
    // Back at 0, the next batch only sets the mark again.
    m_lastTaskId = 0;
}
