#pragma once
// The capability source of a user-defined camera: one given by a stream address (RTSP or HTTP,
// the account inside the address) or by a video file rather than by a model of the database.
// The server probes the stream ("CamCapUserDefineReso") and answers its video type and
// resolution, which fill the device record; the other records keep their defaults. Nothing is
// cached: every Refresh and Refetch asks the server, and the last answer is the only capability
// the source holds.
//
// A failed probe emits SigRefreshed(false), then SlgUserCapInfoRefreshError with the text for
// the user ("Please select a file." for 401, "Camera test failed." for 457, else the server's
// error text); SigRefetch is not emitted and the records stay. UpdateParam takes a capability
// found by a connection test; FakeRefresh reports the held one again without asking. The camera
// password is sent encrypted ("camPass") and never written to the journal. GUI thread only.

#include <memory>

#include "apps/camera/capability/CameraCapInfo.h"

class UserDefinedCapInfo : public CameraCapInfo
{
    Q_OBJECT
public:
    explicit UserDefinedCapInfo(QObject *parent = nullptr);
    ~UserDefinedCapInfo() override;

    void SetCameraEdit(AbstractCameraEdit *edit) override;
    bool IsJsonReady() override;
    bool IsDataReady() override;
    int GetCapType() override;
    int GetCrvId() override;
    // "HTTP" when the editor's source type is HTTP, else "RTSP"; the argument is not read.
    QString GetVideoStmProtocol(const QString &videoFormat) override;
    QString GetMethod() override;
    void LoadParams(const CapRefreshParams &params) override;
    void LoadParams() override;
    bool CheckParams() override;
    Json::Value &GetCurrentCameraCap() override;
    Json::Value &GetJsonForParsing() override;
    void StoreCap(const Json::Value &reply) override;
    int ParseDeviceCap(const Json::Value &json) override;
    int ParseDevAdvCap(const Json::Value &json) override;
    int ParseRecCap(const Json::Value &json) override;
    int ParseOptimizationCap(const Json::Value &json) override;
    void CapCallback(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner) override;

    void UpdateParam(const Json::Value &cap);
    void FakeRefresh();

signals:
    void SlgUserCapInfoRefreshError(QString text);

private:
    AbstractCameraEdit *m_edit = nullptr;
    std::unique_ptr<Json::Value> m_cap;
};
