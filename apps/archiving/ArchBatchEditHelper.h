#pragma once
// The client side of a batch edit job on the signed-in server: the apply request
// ("BatchEditTask", answered with the job's "pid"), the progress polling ("GetBatchEditProgress"
// once a second, counted from each reply, never two requests at once) and the closing done
// request ("BatchEditProgressDone"). Polling ends when the job reports 100 or more, when a
// progress request fails, or when the reported progress has not moved for kStallMs on the
// helper's clock (injectable); each end sends the done request. Owns no widgets, reports through
// signals. Every send first aborts the request still pending; destroying the helper aborts it
// too. GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

#include <json/json.h>

#include "webapi/Destructible.h"

class QTimer;

class ArchBatchEditHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    // A job whose progress stays put this long is given up.
    static constexpr qint64 kStallMs = 120000;

    explicit ArchBatchEditHelper(QObject *parent);
    ~ArchBatchEditHelper() override;

    // Milliseconds of a steady clock; QDeadlineTimer's by default.
    void SetClock(std::function<qint64()> clock);
    void BatchEdit(const Json::Value &params);
    void StartAddProgressPolling(int pid);
    void StopAddProgressPolling();

    int GetProcessId() const { return m_processId; }
    int GetRequestId() const { return m_reqId; }
    QTimer *GetPollTimer();
    // {"pid": n}.
    static Json::Value PidParams(int pid);
    // The job of an apply reply and the percent of a progress reply (0 when missing or not an
    // int).
    static int ReadPid(const Json::Value &data);
    static int ReadProgress(const Json::Value &data);

signals:
    void SigBatchEditApplied(int EditProcessid);
    void SigBatchEditFailed(QString strErrorMsg);
    void SigUpdateAddProgress(int AddProgress);
    void SigGetProgressFailed(QString strErrorMsg);
    // The progress stopped moving: the job was given up (SigBatchProcessDone follows).
    void SigProgressStalled();
    void SigBatchProcessDone();

public slots:
    void SlotGetAddProgress();

private:
    using Member = void (ArchBatchEditHelper::*)(bool, const Json::Value &, const Json::Value &,
                                                 QSharedPointer<Destructible>);
    void Send(const char *method, const Json::Value &params, Member member);
    void Abort();
    void BatchEditBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void GetProgressBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void StopProgressBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    int m_reqId = 0;
    int m_processId = 0;
    int m_lastProgress = -1;
    qint64 m_lastMoveMs = 0;
    QTimer *m_timer = nullptr;
    std::function<qint64()> m_clock;
};
