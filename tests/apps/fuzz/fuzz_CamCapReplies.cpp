// Camera capability replies: the text as a capability reply of the model-database source (stored,
// parsed into the six records, every capability question asked, every PTZ entry matched), as a
// probe reply of the user-defined source (success and failure), and as a preload reply of the
// vendor and model list, whose capabilities then seed a new source.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"

namespace {

using FuzzSupport::Require;

// Runs after successful, failed and preloaded replies alike, so each Require here must hold
// whatever the reply contained. Results that are not checked are asked for only to run the code
// behind them on the parsed data.
void Ask(CameraCapInfo &info)
{
    const CamDeviceCap &device = *info.GetCamDeviceCap();
    const CamDevAdvCap &adv = *info.GetCamDevAdvCap();
    const CamIntercomCap &intercom = *info.GetCamIntercomCap();
    // Callers can count on at least one audio entry and a default port, even when the reply named
    // neither.
    Require(!device.AudioList.isEmpty() && !device.defPort.isEmpty());
    Require(adv.rtspKeepAliveList.size() == 3 && adv.rtspProtocolList.size() <= 4);
    Require(intercom.doorbellList.size() <= 64 && intercom.DIList.size() <= 65);
    // The raw text and the parsed capability must agree: both present or both absent. One without
    // the other fails the run.
    Require(info.GetRawJson().isEmpty() == info.GetCurrentCameraCap().isNull());
    info.GetTamperDetectionCap();
    info.GetAudioDetectionCap();
    info.GetDoorBellDetectionCap();
    info.IsSingleStream();
    info.GetTvStandardList();
    for (const QString &format : device.videoCapList)
        info.GetVideoStmProtocol(format);
    for (const QString &channel : device.ChanlList) {
        info.GetMountTypeChannelCap(QStringLiteral("Wall mount"), channel);
        for (const QString &mode : device.VideoModeList)
            info.IsChnInVideoModeChanlMap(mode, channel);
    }
    // Each entry is asked about its own channel, field of view, video mode and stream number, once
    // per mount type, so the lookup gets values that came from the reply. An entry without mount
    // types is skipped.
    for (const PtzStreamCap &entry : adv.ptzCapMapStream) {
        for (int mount : entry.mountType)
            entry.StreamHasPTZ(entry.channel, entry.fov, entry.videoMode, mount, {entry.stmNo}, true);
    }
}

// The vendor and model are loaded before the reply is handed over, so the callback runs on a
// record that already has its keys.
void Capability(const Json::Value &reply)
{
    UpnpCapInfo info;
    CapRefreshParams keys;
    keys.vendor = QStringLiteral("Korvix");
    keys.model = QStringLiteral("KX-210");
    info.LoadParams(keys);
    info.CapCallback(true, reply, Json::Value(), {});
    Ask(info);
    // Parsed again from the cache: the same records.
    const QStringList formats = info.GetCamDeviceCap()->videoCapList;
    // The format list was copied above, so this second parse cannot alter it and the comparison
    // really is old against new.
    info.ParseCamJson();
    Require(info.GetCamDeviceCap()->videoCapList == formats);
}

void Probe(const Json::Value &reply)
{
    UserDefinedCapInfo info;
    info.CapCallback(true, reply, Json::Value(), {});
    // The failure arrives on the record that just took the success, so the questions below meet
    // the state a failed probe leaves behind.
    info.CapCallback(false, reply, Json::Value(), {});
    Ask(info);
}

void Preload(const Json::Value &reply)
{
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    // The vendor list belongs to the global store and outlives this call. Without the reset,
    // entries from an earlier input could satisfy or break the checks below.
    vendors->Reset();
    vendors->PreloadCallback(true, reply, Json::Value(), {});
    const QStringList listed = vendors->GetVendorList();
    Require(!listed.contains(QStringLiteral("PSIA")));
    // A listed vendor must offer at least one model; an empty list passes trivially.
    for (const QString &vendor : listed)
        Require(!vendors->GetModelList(vendor).isEmpty());
    // One source serves the whole loop, so each refresh starts from what the previous entry left,
    // as when a user switches models.
    UpnpCapInfo info;
    info.PreloadCap(vendors);
    QString vendor;
    QString model;
    QString firmware;
    for (const Json::Value &cap : vendors->GetPreloadCap()) {
        UpnpCapInfo::ParseVendorModelFirmware(cap, vendor, model, firmware,
                                              QSet<QString>(listed.begin(), listed.end()));
        CapRefreshParams keys;
        keys.vendor = vendor;
        keys.model = model;
        keys.firmware = firmware;
        info.Refresh(keys);
        Ask(info);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    // Text that does not parse ends the run here. No check of the value's type follows, so the
    // three readers must cope with whatever type the parser accepts.
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    Capability(value);
    Probe(value);
    Preload(value);
    return 0;
}
