#pragma once
// The reservation of the server's parameter adjuster for one analytics task: Acquire disables
// the task and takes the server's adjuster slot in one compound request (stopping at the first
// failure); while the slot is held a keep-alive goes every 10 s while the timer runs (the
// adjuster window stops it while a simulation's result stream keeps the slot alive); Release,
// also run by the destructor, gives the slot back and enables the task again when it was enabled
// before Acquire (a task the user had disabled stays disabled); a failed Acquire enables it again
// too, so that a refusal (the adjuster in use elsewhere) leaves the task as it was. The release is sent detached, so
// that it completes after this object is gone. A client that dies holding the slot leaves it to
// the server, whose lease ends when keep-alives stop. SigAcquireDone comes once per Acquire,
// whatever failed (also the whole request). GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <json/json.h>

class Destructible;

class VASimulatorTaskAcquire : public QObject
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveMs = 10000;

    // enabledBefore: whether the task is enabled now, so that giving the slot back restores it.
    VASimulatorTaskAcquire(QObject *parent, int taskId, int serverId, bool enabledBefore = true);
    ~VASimulatorTaskAcquire() override;

    void Acquire();
    void Release();
    bool IsAcquired() const { return m_acquired; }
    QString GetErrorMsg() const { return m_errorMsg; }
    void EnableKeepAlive(bool enable);
    int GetTaskId() const { return m_taskId; }
    int GetServerId() const { return m_serverId; }
    // The keep-alive timer, for tests to run its timeout.
    QTimer *GetKeepAliveTimer() { return &m_keepAliveTimer; }

signals:
    void SigAcquireDone();

public slots:
    void SendKeepAlive();

private:
    void DisableBack(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);
    void AcquireBack(bool ok, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);
    // Enables the task again after a failed Acquire, when it was enabled before.
    void EnableAgain();
    void Done();
    Json::Value TaskIds() const;

    const int m_taskId;
    const int m_serverId;
    const bool m_enabledBefore;
    bool m_acquired = false;
    // The running Acquire has reported its outcome (the calls a failure skipped still answer).
    bool m_acquireDone = true;
    int m_keepAliveReqId = 0;
    int m_reqId = 0;
    QString m_errorMsg;
    QTimer m_keepAliveTimer;
};
