#pragma once
// The client's camera model database for the signed-in server: the vendors and their models,
// and the capability objects of the models the server knows in advance (the preloaded
// capabilities), loaded once per sign-in ("BORV.Vantory.Preload" "CamModelCapPreload" v1). The
// camera editors fill their brand and model boxes from it; the model-database capability source
// seeds its cache from the preloaded capabilities and appends every capability it fetches.
//
// One instance, owned by the global store (GlobalStore::GetCamVendorInfo). SlotPreload runs at
// every sign-in and asks only while nothing is loaded; only a valid reply (an object with the
// arrays "cameraModel" and "camCap") loads it; a failed or invalid reply changes nothing and is
// asked again at the next sign-in. Reset (sign-out) drops the request in flight, the lists and
// the capabilities. The vendor "PSIA" (a legacy key) is never listed. A capability appended
// before the preload answered stays with the loaded ones.
//
// The preload reply may hold thousands of capabilities: they are kept as the reply parsed them,
// without a copy, and handed out shared (GetPreloadCapShared); each stays unchanged while anyone
// holds it. A reader that files the list its own way (the model database's source, by vendor,
// model and firmware) keeps that form here (SetFiledPreload), so that it is made once per list;
// every change of the list (a load, an appended capability, Reset) drops it. GUI thread only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>
#include <memory>

#include <json/forwards.h>

class Destructible;
namespace CameraVendorInfoFile {
class PreloadReply;
}

class CameraVendorInfo : public QObject
{
    Q_OBJECT
public:
    using CapPtr = std::shared_ptr<const Json::Value>;

    explicit CameraVendorInfo(QObject *parent = nullptr);
    ~CameraVendorInfo() override;

    // The vendors in display order (VendorNameLessThan).
    QStringList GetVendorList() const;
    // The models of a vendor in the order of the reply; empty for an unknown vendor.
    QStringList GetModelList(QString vendor) const;
    // The preloaded capability objects, then those appended, in order (copies).
    QList<Json::Value> GetPreloadCap() const;
    // The same without copying them.
    QVector<CapPtr> GetPreloadCapShared() const { return m_caps; }
    // The list as a reader filed it, null until one did and after any change of the list.
    std::shared_ptr<const void> GetFiledPreload() const { return m_filed; }
    void SetFiledPreload(std::shared_ptr<const void> filed) { m_filed = std::move(filed); }
    void AppendCamCap(Json::Value cap);
    // True once a valid preload reply was taken (until Reset).
    bool IsRefreshed() const { return m_loaded; }
    void Reset();
    int PendingRequest() const { return m_requestId; }

    void PreloadCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

public slots:
    void SlotPreload();

private:
    friend class CameraVendorInfoFile::PreloadReply;

    // The reply handler's work on the reply as it was parsed.
    void TakePreload(bool success, std::shared_ptr<const Json::Value> data);
    void UpdateJsonRule();
    void ParseVendorModel(const Json::Value &models);
    void UpdateVendorDisplayList();

    bool m_loaded = false;
    QVector<CapPtr> m_caps;
    std::shared_ptr<const void> m_filed;
    std::unique_ptr<Json::Value> m_rule;
    QHash<QString, QStringList> m_models;
    QStringList m_vendors;
    int m_requestId = 0;
};
