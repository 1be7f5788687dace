#pragma once
// The process-wide dispatcher of server events. Between SlotStart (each sign-in) and SlotStop
// (each sign-out) it drives its task worker with three timers (date check every 30 s,
// central-management check every minute, add-on and client-update check once a day) and turns
// every server event task the worker delivers (a type and three text parameters) into one of the
// typed signals below, to which windows, stores and app icons connect instead of watching the
// server themselves. It also relays the worker's badge numbers, task-queue replies and pushed
// message queues, and stands behind StoreLinks::SetBadgeNum while it exists.
//
// Created stopped by Display::Init (CreateInstance), freed at exit (FreeInstance, which stops
// it). GUI thread only; creation and release are serialised by a mutex, GetInstance does not
// lock.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include "desktop/BorvAppDefs.h"
#include "desktop/taskqueue/TaskWorker.h"
#include "store/BorvAppsStatus.h"

class QTimer;
class MainDialogBase;

class TaskQueueMgr : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static TaskQueueMgr *GetInstance();
    static void FreeInstance();

    // Starts with the sign-ins and stops with the sign-outs of that dialog.
    void ConnectMainDialog(MainDialogBase *dialog);
    void AbortCurReq();

    TaskWorker *GetWorker() { return &m_worker; }
    // The periodic timers (date, central management, daily update check), for tests that
    // shorten or fire them.
    QTimer *GetDateTimer() const { return m_dateTimer; }
    QTimer *GetCmsTimer() const { return m_cmsTimer; }
    QTimer *GetUpdateTimer() const { return m_updateTimer; }

public slots:
    void SlotStart();
    void SlotStop();
    void SlotSetBadgeNum(BORV_APP AppType, int Num);
    void SlotForceQuery();

signals:
    void SigForceToQueryTaskQueueList();
    void SigGetTaskQueueMsg(JsonValuePtr jsonResp, bool blUseWebSocket);
    void SigCheckSharedFolder();
    void SigUpdateCamera(QString strCamIdList, int type);
    void SigUpdateEmap(QString strEmapIdList, int ActTime);
    void SigUpdateCamGrp(QString strCamGrpIdList);
    void SigUpdateCrv(QList<int>);
    void SigPrivUpdate(QString strUidList);
    void SigLayoutUpdate(QString strUpdateAction, QString strLayoutIdList, int ActTime);
    void SigJoystickSetting();
    void SigUpdateSnapshotList();
    void SigUpdateSnapShotSetting();
    void SigServiceComplete(ADDON_SERVICE ServiceId, bool blEnabled, int CrvId);
    void SigEnableAudioOut(bool Param);
    void SigUpdateLMX();
    void SigUpdateCamDetSrc(int CamId, int EventId, int DetType);
    void SigCamModelChanged(QString str, int CamId);
    void SigTotalNotifyType();
    void SigRecSettingChanged();
    void SigNonRecCamCntChanged(int NonRecCamCnt);
    void SigSetBadgeNum(BORV_APP AppType, int Number);
    void SigSetBadgeWarning(BORV_APP AppType, bool blShow);
    void SigRecMountChanged();
    void SigUpdateIOModule(int IOModuleId);
    void SigRecListChanged();
    void SigTimelineLayoutUpdate(QString strUpdateAction, QString strLayoutIdList, int ActTime);
    void SigHasNewClientUpdate(bool blHasUpdate);
    void SigDateChanged();
    void SigServerListRefresh();
    void SigLiveBroadcastConn(bool blConnect);
    void SigShareInfoUpdate();
    void SigUpdateDOState(int CamIdOnHost, int DOIdx, bool blTrigger);
    void SigUpdateRecDownloadFormat(QString strSuffix);
    void SigHandleQVASettingChanged();
    // Silent re-sign-ins did not settle the server's central-management state (the worker's
    // SigReSignInStopped): the main dialog signs the user out with the message.
    void SigReSignInStopped(QString message);

private slots:
    void SlotEventTask(int type, QString p1, QString p2, QString p3);

private:
    TaskQueueMgr();
    ~TaskQueueMgr() override;
    void InitSignal();

    QTimer *m_dateTimer;
    QTimer *m_cmsTimer;
    QTimer *m_updateTimer;
    TaskWorker m_worker;

    static TaskQueueMgr *m_pTaskQueueMgr;
    static QMutex s_mutex;
};

Q_DECLARE_METATYPE(BORV_APP)
