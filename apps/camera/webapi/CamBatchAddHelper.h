#pragma once
// The request layer of the batch wizards and of the camera list's batch progress: account
// verification of found cameras ("BORV.Vantory.CameraCap" "CamBatAddVerify" v1), the duplicate
// check on the receiving recording server and the batch add ("BORV.Vantory.Camera.Wizard"
// "CamBatAddCheck" v2, "CamBatAddSaveAll" v2), the batch edit ("CamBatEditCopyApply" v1) and the
// polling of a batch task's progress ("GetBatSaveProgress" v1 once a second after each answer,
// "BatAddProgressDone" v1 when the client stops following it).
//
// One request is in flight at a time: a new one aborts the pending one, whose answer never
// arrives. The camera list carries every account in clear: its member ("camList" of the
// verification, "data" of the check and the add) travels as the base64 text of its JSON
// AES-encrypted under a fresh pass phrase, and the pass phrase ("listKey") travels in the
// request's RSA-encrypted block (one RSA block would hold no more than two cameras). No journal
// line carries a password. Polling ends at a progress of 100 or more (SigBatchProcessDone), at a refused
// poll, or when the progress has not moved for kStallMs of the helper's clock (SigGetProgressFailed with the
// timeout text); each end sends the stop request. GUI thread only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include <json/json.h>

#include "player/camera/CamVerifyData.h"

class Destructible;
class QTimer;

enum BATCH_ADD_MODE : int
{
    BATCH_ADD_QUICK = 0,
    BATCH_ADD_COMPLETE = 1,
};

class CamBatchAddHelper : public QObject
{
    Q_OBJECT
public:
    // How long a task's progress may stand still before the helper gives the task up.
    static constexpr qint64 kStallMs = 5 * 60 * 1000;
    // The request member that carries the pass phrase of the sealed camera list.
    static constexpr const char *kListKeyName = "listKey";

    explicit CamBatchAddHelper(QObject *parent);
    ~CamBatchAddHelper() override;

    void VerifyCam(QList<CamVerifyData> camList);
    void CheckCam(QList<CamVerifyData> camList, const int &serverId);
    void AddCam(QList<CamVerifyData> camList, BATCH_ADD_MODE mode, const Json::Value &params);
    void BatchEditCam(const Json::Value &params);
    void StartAddProgressPolling(int taskId);
    void StopAddProgressPolling();

    int GetProcessId() const { return m_taskId; }
    bool HasPendingRequest() const { return m_pendingReq != 0; }
    // Milliseconds of a monotonic clock; tests step it to reach a stall.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // The wait between a progress answer and the next poll (1000 ms); tests shorten it.
    void SetPollInterval(int ms);

    // One camera of the requests; the model the server should take for it.
    static Json::Value GetCamJson(const CamVerifyData &cam);
    static Json::Value GetCamListJson(const QList<CamVerifyData> &camList);
    // The parameters as the journal may show them: every "password" member left out.
    static Json::Value WithoutPasswords(const Json::Value &params);

    // Answer handlers, public so that a test can hand them an answer of any form.
    void VerifyBack(bool success, const Json::Value &reply, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void CheckBack(bool success, const Json::Value &reply, const Json::Value &params,
                   QSharedPointer<Destructible> owner);
    void AddBack(bool success, const Json::Value &reply, const Json::Value &params,
                 QSharedPointer<Destructible> owner);
    void BatchEditBack(bool success, const Json::Value &reply, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void GetProgressBack(bool success, const Json::Value &reply, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void StopProgressBack(bool success, const Json::Value &reply, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigBeforeCamVerify();
    void SigVerified(QList<CamVerifyData> CamVerifyList);
    void SigVerifyFailed(QString strErrorMsg);
    void SigChecked(QStringList DuplicateFolderList);
    void SigCheckFailed(QString strErrorMsg);
    void SigAdded(int AddProcessId);
    void SigAddFailed(QString strErrorMsg);
    void SigBatchEditApplied(int EditProcessid);
    void SigBatchEditFailed(QString strErrorMsg);
    void SigUpdateAddProgress(int AddProgress);
    void SigGetProgressFailed(QString strErrorMsg);
    void SigBatchProcessDone();

public slots:
    void SlotGetAddProgress();

private:
    using Handler = void (CamBatchAddHelper::*)(bool, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>);
    void Send(const QString &api, const QString &method, int version, int serverId, const Json::Value &params,
              Handler handler, QList<std::string> encNames);
    QTimer *GetPollingTimer();
    void UpdateVerifyDataList(const Json::Value &resultList);
    void UpdateVerifyData(const QString &id, const QString &name, int result);

    int m_pendingReq = 0;
    int m_taskId = 0;
    QTimer *m_pollTimer = nullptr;
    int m_pollInterval = 1000;
    QHash<QString, CamVerifyData> m_verifyData;
    std::function<qint64()> m_clock;
    int m_lastProgress = -1;
    qint64 m_lastChangeMs = 0;
};
