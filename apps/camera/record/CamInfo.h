#pragma once
// The client's cached detail record of one camera, as the server's camera detail request
// ("BORV.Vantory.Camera" "GetInfo" v8) reports it. A camera editor, an editor command, the stream
// path window or a snapshot loader owns one, points it at a camera (an id on the host), refreshes
// it and reads either the raw camera object or the typed sub-records it is split into.
//
// Refresh(false) answers from the cache (SigCamInfoBeforeRefresh, then SigCamInfoRefresh(true))
// when the record holds the current camera; otherwise, and always with Refresh(true), it asks the
// server, aborting a request still running, so that only the last reply is parsed. A failed
// request, or a reply without exactly one camera object, reports failure with its text and keeps
// the previous data. The camera password of the record is never written to the journal.
//
// GUI thread only; a reply of the request is read into the record on the parse thread, and the
// record taken in on the GUI thread.

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <memory>

#include "apps/camera/record/CamDeviceAdvInfo.h"
#include "apps/camera/record/CamDeviceInfo.h"
#include "apps/camera/record/CamDiDoInfo.h"
#include "apps/camera/record/CamIntercomInfo.h"
#include "apps/camera/record/CamLiveviewInfo.h"
#include "apps/camera/record/CamOptimizationInfo.h"
#include "apps/camera/record/CamPairedSpeakerInfo.h"
#include "apps/camera/record/CamRecAdvInfo.h"
#include "apps/camera/record/CamRecInfo.h"
#include "apps/camera/record/CamRecProfileInfo.h"
#include "apps/camera/record/CamRecScheduleInfo.h"
#include "apps/camera/record/CamVideoInfo.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvDevInfo.h"

#include <json/forwards.h>

class Destructible;

class CamInfo : public QObject
{
    Q_OBJECT
public:
    // What GetCamStatus answers when "camStatus" is missing or no integer: no camera status.
    static constexpr int kUnknownCamStatus = -1;

    explicit CamInfo(QObject *parent = nullptr);
    ~CamInfo() override;

    void SetCamId(int camId);
    // The host id of the camera known on server `crvId` as `camId`.
    void SetCrvIdAndCamId(const int &crvId, const int &camId);
    int GetCamId() const { return m_camId; }

    // The camera id is valid and a record is loaded (an invalid id writes its journal line).
    bool IsDataReady() const;
    void Refresh(bool force);

    static void LoadParams(Json::Value &params, int camId);
    static void LoadParams(Json::Value &params, QList<int> camIds);
    static void LoadOptions(Json::Value &params);
    void LoadCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    const Json::Value &GetCurCamInfo() const;
    const CamDeviceInfo &GetCamDeviceInfo() const { return m_records.device; }
    const CamVideoInfo &GetCamVideoInfo() const { return m_records.video; }
    const CamDeviceAdvInfo &GetCamDeviceAdvInfo() const { return m_records.deviceAdv; }
    const CamRecInfo &GetCamRecInfo() const { return m_records.rec; }
    const CamRecProfileInfo &GetCamRecProfileInfo() const { return m_records.recProfile; }
    const CamRecScheduleInfo &GetCamRecScheduleInfo() const { return m_records.recSchedule; }
    const CamRecAdvInfo &GetCamRecAdvInfo() const { return m_records.recAdv; }
    const CamLiveviewInfo &GetCamLiveviewInfo() const { return m_records.liveview; }
    const CamIntercomInfo &GetCamIntercomInfo() const { return m_records.intercom; }
    const CamDiDoInfo &GetCamDiDoInfo() const { return m_records.dido; }
    const CamOptimizationInfo &GetCamOptimizationInfo() const { return m_records.optimization; }
    const QList<AcapAppInfo> &GetAcapAppInfo() const { return m_records.acapApps; }
    const CamPairedSpeakerInfo &GetPairedSpeakerInfo() const { return m_records.pairedSpeaker; }

    // Read from the current record at each call through the checked getters.
    int GetCamIdOnRecServer() const;
    int GetOwnerCrvId() const;
    int GetCamStatus() const;
    int GetMDCap() const;
    int GetADCap() const;
    int GetTDCap() const;
    int GetPirCap() const;
    int GetPirDependCap() const;
    bool GetSetDICap() const;
    bool GetSetDOCap() const;

    CapRefreshParams GetCapRefreshParams() const;

    // The flat editor JSON: sets its members and leaves the others alone.
    void ExportToJson(Json::Value &out) const;
    void ExportEdgeParams(Json::Value &out) const;

    // Rows of `rows` read as integer arrays; seven rows of 48 cells are expected.
    static void ParseScheduleList(QList<QList<int>> &out, const Json::Value &rows);

signals:
    void SigCamInfoBeforeRefresh();
    void SigCamInfoRefresh(bool blSuccess, QString strErrorMsg);

private:
    class Reply;

    // The sub-records read from a camera object.
    struct Records
    {
        CamDeviceInfo device;
        CamVideoInfo video;
        CamDeviceAdvInfo deviceAdv;
        CamRecInfo rec;
        CamRecProfileInfo recProfile;
        CamRecScheduleInfo recSchedule;
        CamRecAdvInfo recAdv;
        CamLiveviewInfo liveview;
        CamIntercomInfo intercom;
        CamDiDoInfo dido;
        CamOptimizationInfo optimization;
        QList<AcapAppInfo> acapApps;
        CamPairedSpeakerInfo pairedSpeaker;
    };
    // What a reply's reading gave, on whichever thread it ran.
    struct Read;

    // Whether the reply held exactly one camera object; then it is in `camera` and the
    // sub-records are read from it into `out`. Touches nothing but its arguments: runs on the
    // reply's parse thread too.
    static bool ReadReply(const Json::Value &data, Json::Value &camera, Records &out);
    static void ParseCamDeviceInfo(const Json::Value &camera, Records &r);
    static void ParseCamVideoInfo(const Json::Value &camera, Records &r);
    static void ParseCamDeviceAdvInfo(const Json::Value &camera, Records &r);
    static void ParseCamRecInfo(const Json::Value &camera, Records &r);
    static void ParseCamRecProfileInfo(const Json::Value &camera, Records &r);
    static void ParseCamRecScheduleInfo(const Json::Value &camera, Records &r);
    static void ParseCamRecAdvInfo(const Json::Value &camera, Records &r);
    static void ParseCamLiveviewInfo(const Json::Value &camera, Records &r);
    static void ParseCamIntercomInfo(const Json::Value &camera, Records &r);
    static void ParseCamDiDoInfo(const Json::Value &camera, Records &r);
    static void ParseCamOptimizationInfo(const Json::Value &camera, Records &r);
    static void ParseCamAcapAppInfo(const Json::Value &camera, Records &r);
    static void ParseCamPairedSpeakerInfo(const Json::Value &camera, Records &r);
    // The reply as the request's callback hands it: read already on the parse thread (`read`),
    // else read here.
    void Delivered(bool ok, const Json::Value &data, const std::shared_ptr<const Read> &read);
    // A reply read: the current record from now on.
    void Accept(Json::Value &&camera, Records &&records);

    int m_requestId = 0;
    int m_camId = -1;
    // The camera the current record belongs to, so that a cached answer is never another
    // camera's.
    int m_recordCamId = -1;
    int m_pendingCamId = -1;  // the camera of the running request
    std::unique_ptr<Json::Value> m_camera;
    Records m_records;  // read from m_camera
};
