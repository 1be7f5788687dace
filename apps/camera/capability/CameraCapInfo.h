#pragma once
// The capability source of a camera editor: asks the server what a camera model supports
// ("BORV.Vantory.CameraCap", version 1, the method of the subclass), keeps the answer, parses it
// into six capability records and answers the capability questions of the editors and commands.
//
// Refresh takes refresh parameters (sent to the server they name), Refetch the editor's fields
// (sent to GetCrvId); both answer at once without a request when the source already holds the
// capability, each with its own signal (Refresh SigRefreshed, Refetch SigRefetch), while a reply
// emits both, SigRefetch first. Either call first drops a request still in flight: its reply
// would be filed under the keys loaded since. The request parameters carry the camera password:
// it is sent encrypted ("camPass") and never written to the journal.
//
// The capability JSON is the reply of the server: {"result": 0, "camCap": [model object]};
// the model object is read by the parse operations (ParseCamJson runs all six, in the order
// declared, on a copy of GetJsonForParsing) and by the questions (on GetCurrentCameraCap). A
// member of another type than expected counts as missing. A list keeps what the previous parse
// gave when the new reply lacks its key (see CamDeviceCap and the other records).
//
// Subclasses: UpnpCapInfo (type 0, the server's model database), OnvifCapInfo (type 1, ONVIF and
// generic cameras asked through the server), UserDefinedCapInfo (type 2, a stream address or a
// file). GUI thread only.

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include <json/forwards.h>

class AbstractCameraEdit;
class CamDevAdvCap;
class CamDeviceCap;
class CamDigitalIOCap;
class CamIntercomCap;
class CamOptimizationCap;
class CamRecCap;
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
    // True when a request was sent; false when the capability was held already (SigRefetch(0)
    // was emitted) or the parameters are incomplete (SigRefetch(1)).
    bool Refetch();

    virtual void SetCameraEdit(AbstractCameraEdit *edit) = 0;
    virtual bool IsJsonReady() = 0;
    virtual bool IsDataReady() = 0;
    virtual int GetCapType() = 0;
    virtual int GetCrvId();
    // The streaming protocol of a video format: the head of "stList" of the first valid
    // "videoCapList" entry whose "vt" is the format; empty when none is.
    virtual QString GetVideoStmProtocol(const QString &videoFormat);
    virtual QString GetMethod() = 0;
    virtual void LoadParams(const CapRefreshParams &params) = 0;
    virtual void LoadParams() = 0;
    virtual bool CheckParams() = 0;
    virtual Json::Value &GetCurrentCameraCap() = 0;
    virtual Json::Value &GetJsonForParsing() = 0;
    virtual void StoreCap(const Json::Value &data) = 0;
    virtual int ParseDeviceCap(const Json::Value &json);
    virtual int ParseDevAdvCap(const Json::Value &json);
    virtual int ParseRecCap(const Json::Value &json);
    virtual int ParseOptimizationCap(const Json::Value &json);
    virtual int ParseDigitalIOCap(const Json::Value &json);
    virtual int ParseIntercomCap(const Json::Value &json);
    virtual void ParseCamJson();
    virtual void CapCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    CamDeviceCap *GetCamDeviceCap();
    CamDevAdvCap *GetCamDevAdvCap();
    CamRecCap *GetCamRecCap();
    CamOptimizationCap *GetCamOptimizationCap();
    CamDigitalIOCap *GetCamDigitalIOCap();
    CamIntercomCap *GetCamIntercomCap();

    // The current capability as compact JSON text; empty when there is none.
    QString GetRawJson();
    // "TDCap", "ADCap" and "doorbellNum" of the current capability above 0.
    bool GetTamperDetectionCap();
    bool GetAudioDetectionCap();
    bool GetDoorBellDetectionCap();
    bool GetDoorAccessDetectionCap();
    // The bool "singleStream" of the current capability; false when missing.
    bool IsSingleStream();
    // "NTSC", "PAL"; empty (and logged) while the data is not ready.
    QStringList GetTvStandardList();
    // Whether a channel is shown for a mount type (display text) by "camMntTypeDispMode": no
    // such map shows every channel; a mount type outside ceiling, wall and floor shows none.
    bool GetMountTypeChannelCap(const QString &mountType, const QString &channel);
    // Whether the channel belongs to the video mode by VideoModeChanlMap (every channel when the
    // model has no map).
    bool IsChnInVideoModeChanlMap(const QString &videoMode, const QString &channel);

    int PendingRequest() const { return m_requestId; }
    // The request parameters of the last LoadParams (the password among them), for tests.
    const Json::Value &RequestParams() const { return *m_params; }

signals:
    void SigBeforeRefetch();
    void SigRefetch(CAMERA_CAP_REFETCH_STATE State);
    void SigBeforeRefresh();
    void SigRefreshed(bool blSuccess);

protected:
    // Drops the request in flight, so that its reply never reaches CapCallback.
    void AbortPending();
    // Logs the switch to a held capability and parses it.
    void SwitchToHeld();
    // The parameters as JSON text for the journal: without "camPass", other secrets redacted.
    std::string ParamsForLog() const;
    // The first half of a reply: clears the pending id, logs the reply, and tells whether it
    // succeeded ("result" 0, missing counts as 0); a failure is logged.
    bool ReplySucceeded(bool success, const Json::Value &data);
    // A successful reply: stored, parsed, then SigRefetch(0) and SigRefreshed(true).
    void AcceptReply(const Json::Value &data);

    int m_requestId = 0;
    std::unique_ptr<Json::Value> m_params;   // request parameters (hold the password)
    std::unique_ptr<Json::Value> m_missing;  // the empty capability (stays null)

private:
    // The request with the parameters, the password encrypted; keeps its id.
    void Send(int serverId);

    struct Records;
    std::unique_ptr<Records> m_records;
};
