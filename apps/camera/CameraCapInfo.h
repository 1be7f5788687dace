#pragma once
// The capability record of a camera model: asks the server what a camera of a vendor and model
// can do ("BORV.Vantory.CameraCap", version 1, the method of the subclass) and hands the answer
// to its parsing operations. Refresh takes refresh parameters (sent to the server they name),
// Refetch the record's own source (its GetCrvId); both answer at once without a request when the
// record already holds the camera's capabilities, each with its own signal (Refresh SigRefreshed,
// Refetch SigRefetch), while a reply emits both. Either call first drops a request still in
// flight, whose reply belongs to the key loaded before. The request parameters carry the camera
// password: it is sent encrypted ("camPass") and never written to the journal.
//
// Subclasses: the ONVIF record (OnvifCapInfo, type 1); the vendor-database (type 0) and the
// user-defined (type 2) records come with the camera capabilities issue, which also fills the six
// parsing operations (empty here). GUI thread only.

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <memory>

#include <json/forwards.h>

class AbstractCameraEdit;
class CapRefreshParams;
class Destructible;

enum CAMERA_CAP_REFETCH_STATE : int
{
    CAMERA_CAP_REFETCH_SUCCESS = 0,
    CAMERA_CAP_REFETCH_FAILURE = 1,
};
Q_DECLARE_METATYPE(CAMERA_CAP_REFETCH_STATE)

class CameraCapInfo : public QObject
{
    Q_OBJECT
public:
    explicit CameraCapInfo(QObject *parent = nullptr);
    ~CameraCapInfo() override;

    void Refresh(const CapRefreshParams &params);
    void Refetch();

    virtual void SetCameraEdit(AbstractCameraEdit *edit) = 0;
    virtual bool IsJsonReady() = 0;
    virtual bool IsDataReady() = 0;
    virtual int GetCapType() = 0;
    virtual int GetCrvId();
    virtual QString GetVideoStmProtocol(const QString &videoType);
    virtual QString GetMethod() = 0;
    virtual void LoadParams(const CapRefreshParams &params) = 0;
    virtual void LoadParams() = 0;
    virtual bool CheckParams() = 0;
    virtual Json::Value &GetCurrentCameraCap() = 0;
    virtual Json::Value &GetJsonForParsing() = 0;
    virtual void StoreCap(const Json::Value &data) = 0;
    virtual void ParseDeviceCap(const Json::Value &cap);
    virtual void ParseDevAdvCap(const Json::Value &cap);
    virtual void ParseRecCap(const Json::Value &cap);
    virtual void ParseOptimizationCap(const Json::Value &cap);
    virtual void ParseDigitalIOCap(const Json::Value &cap);
    virtual void ParseIntercomCap(const Json::Value &cap);
    virtual void ParseCamJson();
    virtual void CapCallback(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    int PendingRequest() const { return m_requestId; }

signals:
    void SigBeforeRefetch();
    void SigRefetch(CAMERA_CAP_REFETCH_STATE State);
    void SigBeforeRefresh();
    void SigRefreshed(bool blSuccess);

protected:
    // Sends the request to `serverId` unless the capabilities are known already: true when they
    // are (parsed, nothing sent; the caller reports its own success), false when a request went.
    bool Request(int serverId);
    // Drops the request in flight, so that its reply never reaches CapCallback.
    void AbortPending();

    int m_requestId = 0;
    std::unique_ptr<Json::Value> m_params;   // request parameters (hold the password)
    std::unique_ptr<Json::Value> m_missing;  // the answer for a missing capability (null)
};
