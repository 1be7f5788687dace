#pragma once
// Long polling in place of the push websocket: "BORV.Vantory.TaskQueue" "LongPolling" v1
// to the signed-in host, 3000 ms after the start and 3000 ms after each answer, with the
// "TimeStamp" of the last answer; the "LongPollingData" of each answer goes to the
// process-wide notifier. GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <json/json.h>

#include "webapi/Destructible.h"

class WebSocketFallbackHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 3000;
    // The wait between an answer and the next request for handlers made from now on
    // (kIntervalMs unless a test stretches it to drive the polling itself).
    static void SetIntervalMs(int ms);
    static int GetIntervalMs();

    explicit WebSocketFallbackHandler(QObject *parent);
    ~WebSocketFallbackHandler() override;

    void Start();
    void Stop();
    void FetchBack(bool success, const Json::Value &data, const Json::Value &params,
                   QSharedPointer<Destructible> owner);

    qint64 GetTimeStamp() const { return m_timeStamp; }
    int GetPendingReqId() const { return m_pendingReqId; }
    // The poll timer (single-shot, kIntervalMs); a test fires it through SlotFetch.
    const QTimer &GetTimer() const { return m_timer; }

public slots:
    void SlotFetch();

private slots:
    void SlotReqRemoved(int ReqId);

private:
    int m_pendingReqId = 0;
    qint64 m_timeStamp = 0;
    QTimer m_timer;
};
