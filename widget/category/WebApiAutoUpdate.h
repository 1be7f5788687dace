#pragma once
// Keeps a category list current by polling: 10000 ms after it is started, and again 10000 ms
// after each reply, it asks the frame's store (its own api and method) with an "update"
// parameter naming, per server, the newest update time the list holds. The reply's counts go to
// the frame (BorvCategory::UpdateCateg); when they force no reload, its records go to the
// delegate (UpdateRecord). At most one request is in flight; a stop aborts it, so no reply is
// handled after a stop. While the list holds no update time yet, it only waits for the next
// round; a vanished frame, store or delegate ends the run (a later start revives it). Owned
// by the frame; the delegate is not owned. GUI thread.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "webapi/Destructible.h"

class BorvAutoUpdateDelegate;
class BorvCategory;
class BorvWebApiCallback;
class BorvWebApiStore;

class WebApiAutoUpdate : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 10000;

    WebApiAutoUpdate(BorvAutoUpdateDelegate *delegate, BorvCategory *category,
                     QSharedPointer<BorvWebApiStore> store);
    ~WebApiAutoUpdate() override;

    void UpdateAutoUpdateJsonRule();
    bool IsAllComponentsExist() const;
    bool IsRunning() const { return m_running; }
    int GetReqId() const { return m_reqId; }
    int GetAuActionTimestamp() const { return m_auActionTimestamp; }
    // The single-shot round timer (tests shorten it or fire the round themselves).
    QTimer *GetTimer() { return &m_timer; }
    // "{"<server id>":<time>,...}" in ascending server order; empty for an empty map.
    static QString MakeUpdateText(const QMap<int, int> &times);

public slots:
    void SlotStartAutoUpdate();
    void SlotStopAutoUpdate();
    void SlotAutoUpdate();

private:
    void UpdateBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void AbortRequest();

    QTimer m_timer;
    Json::Value m_rule;
    VTRYJson::Validator m_validator;
    BorvAutoUpdateDelegate *m_delegate;
    QPointer<BorvCategory> m_category;
    QSharedPointer<BorvWebApiStore> m_store;
    int m_auActionTimestamp = 0;
    int m_reqId = 0;
    bool m_running = false;
    QSharedPointer<BorvWebApiCallback> m_callback;
};
