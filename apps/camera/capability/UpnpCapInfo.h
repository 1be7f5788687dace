#pragma once
// The capability source of a camera of the server's model database, named by vendor, model and
// firmware ("CamCap"; the channel travels with the request but all channels of a model share one
// capability). Every capability seen is cached by vendor, model and firmware for the life of the
// source, so that switching an editor's model or firmware back and forth asks nothing; the cache
// is seeded from the preloaded capabilities of the vendor and model list (PreloadCap), and every
// capability fetched is appended to that list for the editors opened later in the session.
//
// Keys come from the editor's brand, model, firmware and channel fields (Refetch; an empty
// firmware box asks "default_firmware") or from refresh parameters (Refresh). A preloaded
// capability is filed under the keys of its "id": "<vendor> <model>|<firmware>" (firmware and
// "|" optional); the vendor is the longest listed vendor the id starts with followed by a
// blank, so vendor names with a blank are found, else the text before the first blank.
//
// A preloaded capability is taken into the cache shared with the vendor and model list and copied
// only when its keys are first looked up, so that seeding from thousands costs little more than
// filing their keys. The cache only grows. GUI thread only.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include <json/json.h>

#include "apps/camera/capability/CameraCapInfo.h"

class CameraVendorInfo;

class UpnpCapInfo : public CameraCapInfo
{
    Q_OBJECT
public:
    explicit UpnpCapInfo(QObject *parent = nullptr);
    ~UpnpCapInfo() override;

    void SetCameraEdit(AbstractCameraEdit *edit) override;
    bool IsJsonReady() override;
    bool IsDataReady() override;
    int GetCapType() override;
    QString GetMethod() override;
    void LoadParams(const CapRefreshParams &params) override;
    void LoadParams() override;
    bool CheckParams() override;
    Json::Value &GetCurrentCameraCap() override;
    Json::Value &GetJsonForParsing() override;
    void StoreCap(const Json::Value &reply) override;

    // Seeds the cache from the preloaded capabilities of the process-wide vendor and model list
    // (the argument is not read). Capabilities whose id gives no vendor or model are skipped.
    void PreloadCap(CameraVendorInfo *info);
    // Files one reply ({"camCap": [capability]}) under the keys; an empty vendor or model files
    // nothing. The firmware may be empty.
    void PreloadCap(const Json::Value &reply, QString vendor, QString model, QString firmware);

    // The keys of a capability from its "id". Unchanged outputs when the id is empty or holds
    // no blank. `vendors` are the listed vendor names.
    static void ParseVendorModelFirmware(const Json::Value &cap, QString &vendor, QString &model,
                                         QString &firmware, const QSet<QString> &vendors = QSet<QString>());

    QString Vendor() const { return m_vendor; }
    QString Model() const { return m_model; }
    QString Firmware() const { return m_firmware; }
    QString Channel() const { return m_channel; }

private:
    // A cached reply, or a preloaded capability not looked at yet ({"camCap": [*preloaded]}).
    struct Entry
    {
        Json::Value &Reply();
        Json::Value reply;
        std::shared_ptr<const Json::Value> preloaded;
    };

    using Cache = QHash<QString, QHash<QString, QHash<QString, Entry>>>;
    // The preload list filed as the cache files it: the form the list keeps (made once per list).
    static std::shared_ptr<const Cache> KeyedPreload(const CameraVendorInfo &info);
    void SetParams();

    AbstractCameraEdit *m_edit = nullptr;
    QString m_vendor;
    QString m_model;
    QString m_firmware;
    QString m_channel;
    Cache m_cache;
};
