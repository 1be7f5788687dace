#pragma once
// Sends the request that stops manual recording on a list of cameras of the signed-in host and
// takes its reply: a failure is logged and its error text shown in a message box over the given
// parent. It lives on the parent (the main dialog), not on the confirmation window that asks
// for it, because that window is gone as soon as the user has answered; it deletes itself once
// the reply is in. GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

class Destructible;

class ManualRecStopRequest : public QObject
{
    Q_OBJECT
public:
    // Sends "BORV.Vantory.ExternalRecording" "Record" v3 with "action" "stop" and "cameraIds";
    // returns the request (owned by parent) or null when no request could be queued.
    static ManualRecStopRequest *Send(QObject *parent, const QString &cameraIds);

    int GetReqId() const { return m_reqId; }

private:
    explicit ManualRecStopRequest(QObject *parent) : QObject(parent) {}
    void StopBack(bool success, const Json::Value &reply, const Json::Value &params, QSharedPointer<Destructible> owner);

    int m_reqId = 0;
};
