#pragma once
// The connection test of the camera editor's device page (journal source
// "WebApi/ConnectionTester"): asks the recording server to reach the camera with the settings
// typed in the form, before anything is saved ("BORV.Vantory.CameraCap" "CameraTest" v2, the
// password sent encrypted) and reports one text, empty on success (SigTested; a reply whose
// "result" is not 0 reports the server's error text). For a user-defined camera it first probes
// the typed stream or file ("CamCapUserDefineReso" v1, "camPass" encrypted) and hands a
// successful probe's data on (SigUserDefineCapTested), after which the caller runs the camera
// test; a failed probe reports "Please select a file." (401), "Camera test failed." (457) or the
// server's text.
//
//   ConnectionTester *tester = new ConnectionTester(page);
//   connect(tester, &ConnectionTester::SigTested, page, &DeviceEdit::SlotConnectionTested);
//   tester->TestConnection(page->GetCapRefreshParams());
//
// A new request aborts the one pending, a probe included, so that only the newest answer
// arrives; the destructor aborts it too. The password never reaches the journal
// (CamProbeParamsForLog also hides the password of a stream address). GUI thread only.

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
    void SendCameraTest();
    void SendUserDefineCapTest();
    void Abort();

    CapRefreshParams m_params;
    int m_requestId = 0;
};
