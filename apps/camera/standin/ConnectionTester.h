#pragma once
// STAND-IN: the camera connection test of the device page, replaced by the probes' issue's
// ConnectionTester (same name and members). Asks the recording server to reach the camera with
// the typed settings ("BORV.Vantory.CameraCap" "CameraTest" v2, "password" sent encrypted) and
// reports one text, empty on success (SigTested); for a user-defined camera first probes the
// typed stream or file ("CamCapUserDefineReso" v1, "camPass" encrypted) and hands the reply on
// (SigUserDefineCapTested), after which the caller runs the camera test. A new request aborts
// the one pending, also a pending probe, so that only the newest answer arrives. The password
// never reaches the journal (CamProbeParamsForLog). GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <memory>

#include "player/camera/CapRefreshParams.h"

#include <json/forwards.h>

class Destructible;

class ConnectionTester : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionTester(QObject *parent);
    ~ConnectionTester() override;

    void TestConnection(const CapRefreshParams &params);
    void TestUserDefineCap(const CapRefreshParams &params);
    // The "CameraTest" parameters of the last test: "ip" "127.0.0.1" and "channel" "1" when empty.
    Json::Value GetCapParams() const;
    int PendingRequest() const { return m_requestId; }

    void CameraTestBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void UserDefineCapTestBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

signals:
    void SigTested(const QString &strErrorMessage);
    void SigUserDefineCapTested(const Json::Value &jsonParam);

private:
    void Abort();

    CapRefreshParams m_params;
    int m_requestId = 0;
};
