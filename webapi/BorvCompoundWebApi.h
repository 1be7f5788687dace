#pragma once
// Several web-API calls in one request: "BORV.Entry.Request" "request" v1 carries the added
// calls and answers with one result per call; each result reaches the callback of its own
// call as if the call had been sent alone. Used once: add calls, Process, and the object
// deletes itself after the answer (or after the request was aborted). GUI thread only; the
// results are matched to their calls and parsed on the parse thread, where each call's own
// callback reads its answer too (BorvWebApiCallback::Prepare), as for a call sent alone.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "webapi/WebApiInfo.h"

class BorvWebApiCallback;

class BorvCompoundWebApi : public QObject
{
    Q_OBJECT
public:
    // With an owner and a slot signature, SigCompoundFinished() is connected to that slot.
    BorvCompoundWebApi(QObject *owner = nullptr, const char *slot = nullptr);
    ~BorvCompoundWebApi() override;

    void AddApi(const QString &api, const QString &method, int version, const Json::Value &params,
                QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback);
    // Sends the request; returns its id (0 when it could not be queued).
    int Process(bool blStopWhenError, bool blParallel, int serverId);
    // Forgets the running request: neither the destructor nor SlotReqRemoved act on it.
    void DetachReqId() { m_reqId = 0; }
    int GetReqId() const { return m_reqId; }

    static QString GetReqMapKey(const QString &api, const QString &method, int version);
    Json::Value MakeCompoundParam();
    // The callback of the request that Process sends (it matches the results to the calls added so
    // far on the parse thread, then calls CompoundBack); a fuzz program hands it replies itself.
    QSharedPointer<BorvWebApiCallback> MakeReplyCallback();
    void CompoundBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void ProcessApiCallback(const QString &key, Json::Value &result);

signals:
    void SigCompoundFinished();

public slots:
    void SlotReqRemoved(int ReqId);

private:
    // Hands a call still waiting the answer prepared for it (none: the result matched no call).
    void DeliverResult(const QString &key, const WebApiInfoPtr &call);
    // Answers every call still waiting with a failure (code, reply data).
    void FailWaitingCalls(int code, const Json::Value &data);

    int m_reqId = 0;
    QList<QPair<QString, WebApiInfoPtr>> m_calls;
    // Calls waiting for their result, per call key in the order added: two calls with the
    // same api, method and version get the matching results in that order.
    QMap<QString, QList<WebApiInfoPtr>> m_waiting;
};
