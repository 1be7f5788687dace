/*
 * Owns the task worker and its three timers and turns the worker's numbered event tasks into typed
 * signals. SlotStart enables the worker, starts the timers and queues the first checks; SlotStop
 * undoes the enabling and stops the timers. Results come back as worker signals, which are relayed
 * as they are or decoded in SlotEventTask. Some of the manager's own signals are also wired to
 * stores and back to the worker, so emitting one is enough to start the work behind it.
 */
#include "desktop/taskqueue/TaskQueueMgr.h"

#include <QThread>
#include <QTimer>
#include <QVariant>

#include "core/JournalSender.h"
#include "desktop/CmsUtil.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/LvStmKeyList.h"
#include "store/StoreLinks.h"
#include "storeutil/ChannelUtils.h"
#include "widget/window/MainDialogBase.h"

namespace TaskQueueMgrFile {
const int kDateCheckMs = 30000;
const int kCmsCheckMs = 60000;
const int kUpdateCheckMs = 86400000;

int Number(const QString &text)
{
    // An absent parameter therefore reads as 0, which the "== 1" and "== 2" tests in SlotEventTask
    // take as false.
    return text.toInt();  // 0 for text that is no base-10 number
}

bool IsDualAuthSession()
{
    BorvSessionData *session = GlobalStore::GetSession();
    // Without a session, or before the value is set, the session counts as not dual-authorised.
    return session && session->GetVarData(QStringLiteral("IS_DUAL_AUTH"), false).toBool();
}
}  // namespace TaskQueueMgrFile

TaskQueueMgr *TaskQueueMgr::m_pTaskQueueMgr = nullptr;
QMutex TaskQueueMgr::s_mutex;

void TaskQueueMgr::CreateInstance()
{
    if (m_pTaskQueueMgr) {
        return;
    }
    QMutexLocker locker(&s_mutex);
    // Tested again under the lock, since another caller may have created the object between the
    // first test and the lock.
    if (!m_pTaskQueueMgr) {
        m_pTaskQueueMgr = new TaskQueueMgr();
        // The hook captures nothing and reads the static pointer at each call, so it holds no
        // pointer of its own to a deleted manager.
        StoreLinks::setBadgeNum = [](int app, int count) {
            if (m_pTaskQueueMgr) {
                m_pTaskQueueMgr->SlotSetBadgeNum(BORV_APP(app), count);
            }
        };
    }
}

TaskQueueMgr *TaskQueueMgr::GetInstance()
{
    return m_pTaskQueueMgr;
}

void TaskQueueMgr::FreeInstance()
{
    if (!m_pTaskQueueMgr) {
        return;
    }
    QMutexLocker locker(&s_mutex);
    // The hook goes before the object, so that a badge update made during the deletion does not
    // reach a half-destroyed manager.
    StoreLinks::setBadgeNum = nullptr;
    delete m_pTaskQueueMgr;
    m_pTaskQueueMgr = nullptr;
}

TaskQueueMgr::TaskQueueMgr()
    : m_dateTimer(new QTimer(this)), m_cmsTimer(new QTimer(this)), m_updateTimer(new QTimer(this))
{
    // These types are arguments of signals; a queued connection can carry them only once they are
    // registered.
    qRegisterMetaType<BORV_APP>("BORV_APP");
    qRegisterMetaType<ADDON_SERVICE>("ADDON_SERVICE");
    qRegisterMetaType<JsonValuePtr>("JsonValuePtr");
    qRegisterMetaType<QList<int>>("QList<int>");
    m_dateTimer->setInterval(TaskQueueMgrFile::kDateCheckMs);
    m_cmsTimer->setInterval(TaskQueueMgrFile::kCmsCheckMs);
    m_updateTimer->setInterval(TaskQueueMgrFile::kUpdateCheckMs);
    InitSignal();
}

TaskQueueMgr::~TaskQueueMgr()
{
    // Stops the timers and disables the worker while all members still exist; the timers are
    // children and outlive the worker member.
    SlotStop();
}

// Runs once, from the constructor. The store pointers are read at that moment, so a store that is
// null then stays unconnected for the manager's whole life.
void TaskQueueMgr::InitSignal()
{
    connect(m_dateTimer, &QTimer::timeout, &m_worker, &TaskWorker::SlotCheckCurrentDate);
    connect(m_cmsTimer, &QTimer::timeout, &m_worker, &TaskWorker::SlotQueryCMSData);
    connect(m_updateTimer, &QTimer::timeout, &m_worker, &TaskWorker::SlotCheckUpdate);
    connect(&m_worker, &TaskWorker::SigEventTask, this, &TaskQueueMgr::SlotEventTask);
    connect(&m_worker, &TaskWorker::SigSetBadgeNum, this, &TaskQueueMgr::SlotSetBadgeNum);
    connect(&m_worker, &TaskWorker::SigGetTaskQueueMsg, this, &TaskQueueMgr::SigGetTaskQueueMsg);
    connect(this, &TaskQueueMgr::SigCheckSharedFolder, &m_worker, &TaskWorker::SlotCheckTransSharedFolder);
    connect(this, &TaskQueueMgr::SigForceToQueryTaskQueueList, &m_worker,
            &TaskWorker::SlotQueryTaskQueueList);
    // One count feeds two signals: the plain number for listeners, and the camera app's badge.
    connect(&m_worker, &TaskWorker::SigNonRecCamCntChanged, this, [this](int n) {
        emit SigNonRecCamCntChanged(n);
        emit SigSetBadgeNum(APP_CAMERA, n);
    });
    connect(&m_worker, &TaskWorker::SigDateChanged, this, &TaskQueueMgr::SigDateChanged);
    connect(&m_worker, &TaskWorker::SigHasNewClientUpdate, this, &TaskQueueMgr::SigHasNewClientUpdate);
    connect(&m_worker, &TaskWorker::SigReSignInStopped, this, &TaskQueueMgr::SigReSignInStopped);
    if (LvStmKeyList *keys = GlobalStore::GetStmKeyList()) {
        connect(this, &TaskQueueMgr::SigUpdateCamera, keys, &LvStmKeyList::SlotCheckUpdateStmKey);
    }
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(this, &TaskQueueMgr::SigRecMountChanged, sources, &BorvSrcList::SlotUpdateMntList);
    }
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        // The server list is the context object of this connection, so the captured pointer is not
        // used after the list is destroyed.
        connect(this, &TaskQueueMgr::SigServiceComplete, servers,
                [servers](ADDON_SERVICE service, bool, int) {
                    if (service == ADDON_SERVICE_TRANSACTIONS && CmsUtil::IsCmsHost()) {
                        servers->LoadServerList();
                    }
                });
    }
    // The daily timer drives two checks: add-ons with the shared folder, connected above, and the
    // client installer. The installer check also runs whenever the global information has loaded.
    connect(m_updateTimer, &QTimer::timeout, &m_worker, &TaskWorker::SlotCheckClientUpdate);
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        connect(info, &BorvGlobalInfo::SigLoadInfoDone, &m_worker, &TaskWorker::SlotCheckClientUpdate);
    }
    connect(this, &TaskQueueMgr::SigUpdateRecDownloadFormat, this, [](QString suffix) {
        if (BorvSessionData *session = GlobalStore::GetSession()) {
            session->SetVarData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QVariant(suffix));
        }
    });
}

void TaskQueueMgr::ConnectMainDialog(MainDialogBase *dialog)
{
    if (!dialog) {
        return;
    }
    // The unique connection lets this be called again for the same dialog; a second link would run
    // SlotStart twice for each sign-in.
    connect(dialog, &MainDialogBase::SigSignInDone, this, &TaskQueueMgr::SlotStart, Qt::UniqueConnection);
    connect(dialog, &MainDialogBase::SigSignOut, this, &TaskQueueMgr::SlotStop, Qt::UniqueConnection);
}

void TaskQueueMgr::AbortCurReq()
{
    m_worker.Abort();
}

// The worker is enabled first, because SlotQueryTaskQueueList returns at once while it is
// disabled, and because enabling marks the next list as the baseline. The timers fire only after a
// full interval, so the single shots do the first round as soon as control returns to the event
// loop. The firmware check is started from here alone and has no timer.
void TaskQueueMgr::SlotStart()
{
    m_worker.SetEnable(true);
    m_dateTimer->start();
    m_cmsTimer->start();
    m_updateTimer->start();
    QTimer::singleShot(0, &m_worker, &TaskWorker::SlotCheckVntUpdate);
    QTimer::singleShot(0, &m_worker, &TaskWorker::SlotCheckUpdate);
    QTimer::singleShot(0, &m_worker, &TaskWorker::SlotQueryTaskQueueList);
}

// Requests already sent are not aborted here; the worker drops a task-queue reply that arrives
// while it is disabled.
void TaskQueueMgr::SlotStop()
{
    m_worker.SetEnable(false);
    m_dateTimer->stop();
    m_cmsTimer->stop();
    m_updateTimer->stop();
}

void TaskQueueMgr::SlotSetBadgeNum(BORV_APP AppType, int Num)
{
    emit SigSetBadgeNum(AppType, Num);
}

void TaskQueueMgr::SlotForceQuery()
{
    emit SigForceToQueryTaskQueueList();
}

// The type decides what the three texts mean. For example, type 8 with "3", "1", "0" reports
// service 3 as enabled on server 0. Types without a case are ignored, so a server may send new
// ones.
void TaskQueueMgr::SlotEventTask(int type, QString p1, QString p2, QString p3)
{
    using TaskQueueMgrFile::Number;
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG3, "TaskThread[%p] type=[%d] param=[%s, %s, %s]",
             (void *)QThread::currentThread(), type, p1.toUtf8().constData(), p2.toUtf8().constData(),
             p3.toUtf8().constData());
    switch (type) {
        case 1:
            emit SigUpdateCamera(p1, 0);
            break;
        case 2:
            emit SigUpdateEmap(p1, p3.isEmpty() ? 0 : Number(p3));
            break;
        case 3:
            emit SigUpdateCrv(ToCrvIdList(p1));
            break;
        case 4:
            // Types 4 and 30 raise the same signal for opposite kinds of session: 4 counts in an
            // ordinary one, 30 in a dual-authorised one. Each session thus reacts to just one of
            // the two.
            if (!TaskQueueMgrFile::IsDualAuthSession()) {
                emit SigPrivUpdate(p1);
            }
            break;
        case 5:
            emit SigLayoutUpdate(p1, p2, Number(p3));
            break;
        case 6:
            emit SigJoystickSetting();
            break;
        case 7:
            emit SigUpdateSnapShotSetting();
            // Only the value 2 shows the warning; any other value, or none, takes it away. Types
            // 28 and 35 follow the same rule.
            emit SigSetBadgeWarning(APP_SNAPSHOT, Number(p2) == 2);
            break;
        case 8:
            emit SigServiceComplete(ADDON_SERVICE(Number(p1)), Number(p2) == 1, Number(p3));
            break;
        case 9:
            emit SigEnableAudioOut(Number(p1) == 1);
            break;
        case 10:
            emit SigUpdateLMX();
            break;
        case 11:
            emit SigUpdateCamDetSrc(Number(p1), Number(p2), Number(p3));
            break;
        case 12:
            emit SigCamModelChanged(QStringLiteral("CamModelChanged"), Number(p1));
            break;
        case 13:
            emit SigUpdateSnapshotList();
            break;
        case 14:
            emit SigRecSettingChanged();
            break;
        case 15:
            emit SigUpdateCamGrp(p1);
            break;
        case 18:
            emit SigUpdateIOModule(Number(p1));
            break;
        case 19:
            emit SigRecMountChanged();
            break;
        case 20:
            emit SigRecListChanged();
            break;
        case 21:
            emit SigTimelineLayoutUpdate(p1, p2, Number(p3));
            break;
        case 22:
            // Goes back to the worker, which asks for the whole list again.
            emit SigForceToQueryTaskQueueList();
            break;
        case 23:
            emit SigServerListRefresh();
            break;
        case 26:
            emit SigShareInfoUpdate();
            break;
        case 27:
            emit SigCheckSharedFolder();
            break;
        case 28:
            emit SigSetBadgeWarning(APP_TRANSACTIONS, Number(p2) == 2);
            break;
        case 30:
            if (TaskQueueMgrFile::IsDualAuthSession()) {
                emit SigPrivUpdate(p1);
            }
            break;
        case 31:
            emit SigLiveBroadcastConn(Number(p1) == 1);
            break;
        case 32:
            emit SigSetBadgeNum(APP_SYSTEM, 1);
            break;
        case 33:
            emit SigUpdateDOState(Number(p1), Number(p2), Number(p3) == 1);
            break;
        case 34:
            emit SigUpdateRecDownloadFormat(p1);
            break;
        case 35:
            emit SigSetBadgeWarning(APP_VIDEO_ANALYTICS, Number(p2) == 2);
            emit SigHandleQVASettingChanged();
            break;
        case 36:
            emit SigTotalNotifyType();
            break;
        default:
            break;
    }
}
