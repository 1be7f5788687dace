#pragma once
// The live-stream keys the server hands out per camera (by the camera's id on the signed-in
// server), which the player puts into the address of a camera's multicast RTSP stream. The
// keys are requested once per sign-in and renewed every 30 minutes while some camera has
// multicast enabled. A failed reply keeps the previous keys and tries again after a short
// back-off (again only while a multicast camera exists). The keys are credentials: they stay in
// memory and never reach the journal.
//
// Reset (sign-out) aborts a running request, stops the timer, forgets the keys and leaves the
// list not ready. GUI thread only.

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <json/json.h>

class Destructible;

class LvStmKeyList : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1800000;
    static constexpr int kRetryMs = 30000;

    explicit LvStmKeyList(QObject *parent = nullptr);
    ~LvStmKeyList() override;

    // "BORV.Vantory.Camera" "GetStmKey" v8 for all servers; returns the request id.
    int SendStmKeyWebapi();
    // True once a reply has been handled and no request runs.
    bool IsReady() const { return m_state == 0; }
    // The key of a camera given by its server id and its id on that server; empty when none.
    QString GetStmKey(int crvId, int camId) const;
    void Reset();
    // The renewal and retry periods (tests shorten them).
    void SetIntervals(int refreshMs, int retryMs);
    bool IsTimerActive() const { return m_timer.isActive(); }
    int GetTimerInterval() const { return m_timer.interval(); }

    void UpdateStmkeyBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigStmKeyReady();

public slots:
    void SlotCheckUpdateStmKey();

private:
    QMap<int, QString> m_keys;
    QTimer m_timer;
    int m_state = -1;  // -1 not loaded or reset, > 0 running request, 0 ready
    int m_refreshMs = kRefreshMs;
    int m_retryMs = kRetryMs;
};
