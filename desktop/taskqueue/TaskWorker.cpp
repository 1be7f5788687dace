/*
 * Sends the periodic and on-demand server queries, listens to pushed updates and reports both as
 * signals. A start (SetEnable) makes the first task list a baseline: its tasks are remembered by
 * their highest id and not reported, and later lists and pushes report only higher ids. Tasks
 * pushed before that first list has arrived are held back and released after it. Each request
 * field holds the id of a request in progress, or 0, so that a newer query can abort the older
 * one. Answers about the central-management role go to a guard that decides on silent sign-ins.
 */
#include "desktop/taskqueue/TaskWorker.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/update/UpdateQuerier.h"
#include "desktop/taskqueue/ReSignInGuard.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/VersionUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/window/MainDialogBase.h"

namespace TaskWorkerFile {
// One probe shared by all workers; while none is set, the list query reports "isReading" as false.
std::function<bool()> &ReadingProbe()
{
    static std::function<bool()> probe;
    return probe;
}

// The shared folders whose absence or loss flags an app's icon.
QMap<QString, BORV_APP> SharedFolderApps()
{
    return {{QStringLiteral("@Transactions"), APP_TRANSACTIONS}};
}

QString Text(const Json::Value &object, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(object, key);
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}
}  // namespace TaskWorkerFile

TaskWorker::TaskWorker()
    : m_currentDate(QDate::currentDate()),
      m_updateQuerier(new UpdateQuerier(this)),
      m_reSignIn(new ReSignInGuard(this)),
      m_today([] { return QDate::currentDate(); })
{
    connect(m_updateQuerier, &UpdateQuerier::SigFinished, this,
            &TaskWorker::SlotHandleQueryClientUpdateResult);
    // The main dialog listens to the central-management store for silent re-sign-ins.
    connect(m_reSignIn, &ReSignInGuard::SigReSignIn, this,
            [] { emit CMSInfo::GetInstance()->SigFakeReSignIn(false); });
    connect(m_reSignIn, &ReSignInGuard::SigGiveUp, this, &TaskWorker::SigReSignInStopped);
    // The central-management app's own "GetInfo" answers count in the same streak.
    connect(CMSInfo::GetInstance(), &CMSInfo::SigRoleChanged, this, [this](int mode, bool masked, int failover) {
        // A role change seen while signed out is not counted.
        if (!m_blEnabled) {
            return;
        }
        ReSignInGuard::CmsState before;
        before.mode = mode;
        before.masked = masked;
        before.failover = failover;
        m_reSignIn->CheckRoleChange(before);
    });
}

TaskWorker::~TaskWorker() = default;

void TaskWorker::SetEnable(bool b)
{
    m_blEnabled = b;
    // Without a baseline, each sign-in would report the tasks still in the server's list as if
    // they had just happened.
    m_blBaselinePending = b;
    m_blFirstListDue = b;
    // Cleared on start and on stop, so tasks held for one session are not released into the next.
    m_heldTasks.clear();
    if (b) {
        // The re-sign-ins are counted across the sign-ins of one server.
        const CrvConnectionInfo server = WebApiContext::GetConnectionInfo().connection;
        // The guard's streak belongs to this key: the farlinkId if there is one, else "host:port".
        m_reSignIn->SignedIn(server.farlinkId.isEmpty() ? QStringLiteral("%1:%2").arg(server.host).arg(server.port)
                                                        : server.farlinkId);
    } else {
        m_reSignIn->CancelPending();
    }
}

// Covers the task-queue list alone; the other requests run on.
void TaskWorker::Abort()
{
    if (m_taskQueueReq) {
        AbortReq(m_taskQueueReq);
        m_taskQueueReq = 0;
    }
}

void TaskWorker::NotifyNonRecCamCnt(int n)
{
    emit SigNonRecCamCntChanged(n);
}

void TaskWorker::SetReadingProbe(std::function<bool()> probe)
{
    TaskWorkerFile::ReadingProbe() = std::move(probe);
}

void TaskWorker::SetToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    // The date is taken over from the new clock at once, so replacing the clock does not itself
    // count as a change of day.
    m_currentDate = m_today();
}

// The shared way out for the queries here. The returned id is what AbortReq takes, and the given
// member function receives the reply.
int TaskWorker::Send(const char *api, const char *method, int version, const Json::Value &params,
                     void (TaskWorker::*back)(bool, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>))
{
    return SendWebApi(
        QString::fromLatin1(api), QString::fromLatin1(method), version, 0, params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TaskWorker>(this, back)));
}

void TaskWorker::SlotQueryTaskQueueList()
{
    if (!m_blEnabled) {
        return;
    }
    if (PrivUtils::IsLmxStandaloneMode()) {
        // No list to wait for: the first pushed tasks set the baseline.
        m_blFirstListDue = false;
        // The flag is cleared first, so that later pushes are processed directly and not held for
        // a list that is never requested.
        ReleaseHeldTasks();
        return;
    }
    // Listening before the list goes out: a push may overtake its reply.
    ListenToPush();
    const std::function<bool()> &reading = TaskWorkerFile::ReadingProbe();
    MainDialogBase *dialog = GetMainDialog();
    Json::Value params;
    params["isReading"] = reading ? reading() : false;
    params["nonRecMode"] = dialog ? dialog->IsNonRecMode() : false;
    // Queries can overlap, since a server event can ask for the list at any time; the newest one
    // replaces the one still running.
    if (m_taskQueueReq) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Previous TaskThread webapi [%d] is not finished.",
                 m_taskQueueReq);
        Abort();
    }
    m_taskQueueReq = Send("BORV.Vantory.TaskQueue", "List", 1, params, &TaskWorker::QueryTaskQueueListDone);
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG3, "TaskWorker at thread[%p]",
             (void *)QThread::currentThread());
}

// The order matters. The list sets the baseline while the held pushes are still in m_heldTasks,
// because ProcessEventTasks looks at them; only then are they released. A failed reply, or one
// without a task array, leaves the baseline pending.
void TaskWorker::QueryTaskQueueListDone(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG3, "TaskWorker at thread[%p]/main thread[%p]",
             (void *)QThread::currentThread(), (void *)QCoreApplication::instance()->thread());
    m_taskQueueReq = 0;
    // A reply that arrives after the sign-out belongs to the old session.
    if (!m_blEnabled) {
        return;
    }
    m_blFirstListDue = false;
    if (ok && data.isObject()) {
        ProcessEventTasks(data["taskqueue"]);
        emit SigGetTaskQueueMsg(JsonValuePtr::create(data), false);
        ApplyNonRecMode(data, true);
        // A missing count is reported as 0 here, whereas a push without the count reports nothing.
        emit SigNonRecCamCntChanged(JsonIn(data, "camNonRecCnt", 0));
        if (CMSInfo::GetInstance()->IsCmsInfoReady()) {
            CheckReSignIn(data);
        }
    }
    // Pushed while the list was on its way: after a failed list the first of them sets the
    // baseline, as a push after the failure would.
    ReleaseHeldTasks();
    ListenToPush();
}

// Called before and after the list query, in case the notifier did not exist the first time. The
// unique connection keeps each push from being handled twice.
void TaskWorker::ListenToPush()
{
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &TaskWorker::SlotWebSocketUpdate,
                Qt::UniqueConnection);
    }
}

void TaskWorker::ReleaseHeldTasks()
{
    // Moved out before processing, so the list being walked cannot change if a handler comes back
    // into this object, and so the first of these batches is not compared with itself if it has to
    // set the baseline.
    const QList<Json::Value> held = std::move(m_heldTasks);
    m_heldTasks.clear();
    for (const Json::Value &tasks : held) {
        ProcessEventTasks(tasks);
    }
}

// Only a change of mode has an effect. The volume size is taken from a list reply alone, and only
// together with such a change; a reply without "nonRecMode" keeps the current mode.
void TaskWorker::ApplyNonRecMode(const Json::Value &data, bool takeVolume)
{
    MainDialogBase *dialog = GetMainDialog();
    if (!dialog || !data.isMember("nonRecMode")) {
        return;
    }
    const bool mode = data["nonRecMode"].isBool() && data["nonRecMode"].asBool();
    if (mode == dialog->IsNonRecMode()) {
        return;
    }
    dialog->SetNonRecMode(mode);
    if (takeVolume && data["volSpace"].isNumeric()) {
        GlobalStore::GetServerList()->SetLocalhostVolSize(data["volSpace"].asDouble());
    }
}

void TaskWorker::CheckReSignIn(const Json::Value &reply)
{
    m_reSignIn->Check(reply);
}

// Reports tasks with an id above the last one seen. The first array after a start reports nothing
// and only sets that mark.
void TaskWorker::ProcessEventTasks(const Json::Value &tasks)
{
    if (!tasks.isArray()) {
        return;
    }
    if (m_blBaselinePending) {
        // A task pushed while this list was on its way is new even when the list holds it.
        QSet<int> pushed;
        for (const Json::Value &held : m_heldTasks) {
            for (const Json::Value &task : held) {
                pushed.insert(JsonIn(task, "id", -1));
            }
        }
        int highest = -1;
        for (const Json::Value &task : tasks) {
            const int id = JsonIn(task, "id", -1);
            // List ids 5, 7 and 8 with 8 also held from a push give a baseline of 7, so 8 is
            // reported when the held tasks are released. Counting it here would lose it.
            if (!pushed.contains(id)) {
                highest = std::max(highest, id);
            }
        }
        m_lastTaskId = highest;
        m_blBaselinePending = false;
        return;
    }
    // Each task is compared with the mark from before the loop. With mark 7 and tasks 8 and 9, 9
    // is handled first because the array is walked from its end, and 8 must still count as new.
    const int last = m_lastTaskId;
    int highest = last;
    for (int i = int(tasks.size()) - 1; i >= 0; --i) {
        const Json::Value &task = tasks[i];
        const int id = JsonIn(task, "id", -1);
        highest = std::max(highest, id);
        // Tasks requested from "NVR" are not reported, but their ids have already raised the mark.
        if (id <= last || TaskWorkerFile::Text(task, "requestFrom") == QLatin1String("NVR")) {
            continue;
        }
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG3, "TaskWorker thread[%p]/main thread[%p]",
                 (void *)QThread::currentThread(), (void *)QCoreApplication::instance()->thread());
        emit SigEventTask(JsonIn(task, "type", 0), TaskWorkerFile::Text(task, "param1"),
                          TaskWorkerFile::Text(task, "param2"), TaskWorkerFile::Text(task, "param3"));
    }
    m_lastTaskId = highest;
}

void TaskWorker::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData)
{
    // A signed-out client has nobody to tell; the next sign-in reads the queue afresh.
    if (CmdType != WS_CMD_TASKQUEUE_UPDATE || !m_blEnabled || !jsonData.isObject()) {
        return;
    }
    ApplyNonRecMode(jsonData, false);
    if (jsonData.isMember("camNonRecCnt")) {
        emit SigNonRecCamCntChanged(JsonIn(jsonData, "camNonRecCnt", 0));
    }
    if (jsonData.isMember("taskqueue")) {
        // Applies from the start until the first list is answered, whether or not that answer is a
        // success.
        if (m_blFirstListDue && jsonData["taskqueue"].isArray()) {
            // The list of this start sets the baseline first; these tasks wait for it.
            m_heldTasks.append(jsonData["taskqueue"]);
        } else {
            ProcessEventTasks(jsonData["taskqueue"]);
        }
    }
    if (jsonData.isMember("msgqueue")) {
        // The whole message is passed on, not just its queue; the flag tells listeners that it was
        // pushed and did not come from a list query.
        emit SigGetTaskQueueMsg(JsonValuePtr::create(jsonData), true);
    }
}

void TaskWorker::SlotQueryCMSData()
{
    // A query still unanswered after a minute is dropped in favour of a new one, so slow replies
    // do not pile up.
    if (m_cmsReq) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Previous CMS webapi [%d] is aborted", m_cmsReq);
        AbortReq(m_cmsReq);
        m_cmsReq = 0;
    }
    m_cmsReq =
        Send("BORV.Vantory.CMS", "GetInfo", 1, Json::Value(Json::objectValue), &TaskWorker::QueryCMSDone);
}

void TaskWorker::QueryCMSDone(bool ok, const Json::Value &data, const Json::Value &,
                              QSharedPointer<Destructible>)
{
    m_cmsReq = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG3, "QueryCMSDone failed");
        return;
    }
    // A role that differs from the session's asks for a re-sign-in through the guard, which
    // backs off and stops with the reason when the server's answers never agree with its
    // sign-in data (else every query, once a minute, would sign in again and close every window).
    m_reSignIn->CheckCmsInfo(data);
    // The guard has seen the answer by now; the store takes it over afterwards.
    CMSInfo::GetInstance()->UpdateCmsInfo(data, false);
}

void TaskWorker::SlotCheckVntUpdate()
{
    if (m_firmwareReq) {
        AbortReq(m_firmwareReq);
    }
    m_firmwareReq = Send("BORV.Vantory.System", "GetFirmwareInfo", 1, Json::Value(Json::objectValue),
                         &TaskWorker::GetFirmwareInfoDone);
}

void TaskWorker::GetFirmwareInfoDone(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_firmwareReq = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Failed to get firmware.");
        return;
    }
    // A reply lacking either part leaves the badge as it is. With both present, anything but a
    // true "blupgrade" clears it.
    if (data.isObject() && data.isMember("basicInfo") && data.isMember("upgradeInfo")) {
        const Json::Value &upgrade = data["upgradeInfo"];
        const bool available =
            upgrade.isObject() && upgrade["blupgrade"].isBool() && upgrade["blupgrade"].asBool();
        emit SigSetBadgeNum(APP_SYSTEM, available ? 1 : 0);
    }
}

void TaskWorker::SlotCheckUpdate()
{
    if (m_addOnReq) {
        AbortReq(m_addOnReq);
    }
    Json::Value params;
    params["blRefresh"] = false;
    m_addOnReq = Send("BORV.Vantory.AddOns", "GetUpdateInfo", 2, params, &TaskWorker::GetUpdateInfoDone);
    // The folder check runs along with the add-on check, and its id is kept here so that the next
    // round can abort it.
    if (m_sharedFolderReq) {
        AbortReq(m_sharedFolderReq);
    }
    m_sharedFolderReq = SlotCheckTransSharedFolder();
}

void TaskWorker::GetUpdateInfoDone(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_addOnReq = 0;
    if (!ok || !data.isObject()) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Failed to get addons update info.");
        return;
    }
    const Json::Value &count = data["newUpdateCnt"];
    // An answer without a whole-number count clears the badge, while a failed request above leaves
    // it alone.
    emit SigSetBadgeNum(APP_APP_CENTER, count.isInt() ? count.asInt() : 0);
}

// Also a slot for the manager's SigCheckSharedFolder; started that way, the returned id is not
// stored.
int TaskWorker::SlotCheckTransSharedFolder()
{
    Json::Value params;
    params["shareId"] = -1;
    return Send("BORV.Vantory.Share", "ListShareUsage", 1, params, &TaskWorker::CheckTransSharedFolderBack);
}

void TaskWorker::CheckTransSharedFolderBack(bool ok, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    m_sharedFolderReq = 0;
    if (!ok || !data.isObject()) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Failed to get transaction shared folder.");
        return;
    }
    // A working copy from which each folder is removed once handled, so a second entry of the same
    // name is ignored and what remains was not in the reply.
    QMap<QString, BORV_APP> left = TaskWorkerFile::SharedFolderApps();
    AppSignaler *signaler = AppSignaler::GetInstance();
    for (const Json::Value &share : data["usage"]) {
        const QString name = TaskWorkerFile::Text(share, "name");
        if (!left.contains(name)) {
            continue;
        }
        const Json::Value &id = VTRYJson::MemberOrNull(share, "share_id");
        // A listed folder counts as lost when its id is -1, missing or not an integer; an id such
        // as 4 takes the warning away.
        const bool lost = !id.isInt() || id.asInt() == -1;
        if (signaler) {
            signaler->NotifyAppBadgeWarning(left.value(name), lost);
        }
        left.remove(name);
    }
    for (BORV_APP app : left) {
        if (signaler) {
            // The reply did not name this app's folder, so its warning is switched off.
            signaler->NotifyAppBadgeWarning(app, false);
        }
    }
}

void TaskWorker::SlotCheckCurrentDate()
{
    const QDate today = m_today();
    // Any difference counts, so a clock set back a day is signalled too. With the 30-second timer,
    // a new day is noticed within about half a minute.
    if (today != m_currentDate) {
        m_currentDate = today;
        emit SigDateChanged();
    }
}

void TaskWorker::SlotCheckClientUpdate()
{
    // The answer arrives through SigFinished, connected in the constructor.
    m_updateQuerier->Query();
}

void TaskWorker::SlotHandleQueryClientUpdateResult()
{
    const UpdateQuerier::InstallerInfo info = m_updateQuerier->GetInstallerInfo();
    // An empty version means there is no installer to offer and skips the comparison. A negative
    // result means that this client is older than the installer; equal or newer clients report
    // false.
    const bool hasNew = !info.version.isEmpty() &&
                        VersionUtils::CompareBuildNum(VersionUtils::GetClientFullVersion(), info.version) < 0;
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_INFO,
             "Installer info: blHasNewVersion=[%d] name=[%s] version=[%s] url=[%s] checksum=[%s]",
             int(hasNew), info.name.toUtf8().constData(), info.version.toUtf8().constData(),
             info.url.toUtf8().constData(), info.checksum.toUtf8().constData());
    // Sent for both outcomes, so listeners can also withdraw an earlier notice.
    emit SigHasNewClientUpdate(hasNew);
}
