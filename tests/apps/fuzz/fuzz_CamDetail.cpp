// Camera detail replies through the detail model: the reply is parsed into the thirteen
// sub-records (or refused, the previous record kept), every sub-record and stream is read, the
// editor export runs over whatever was parsed; and the same text as a capability probe reply of
// the ONVIF record, stored, looked up and parsed.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"

namespace {

using FuzzSupport::Require;

void Detail(const Json::Value &reply)
{
    CamInfo info;
    info.SetCamId(1);
    info.LoadCallback(true, reply, Json::Value(), {});
    const bool loaded = info.IsDataReady();
    const Json::Value &cameras = VTRYJson::MemberOrNull(reply, "cameras");
    // Loaded exactly when the reply held one camera object.
    Require(loaded == (cameras.isArray() && cameras.size() == 1 && cameras[0u].isObject()));
    const CamVideoInfo &video = info.GetCamVideoInfo();
    Require(video.stmNoTexts.size() == video.activeStmNo.size());
    for (int number : video.activeStmNo)
        info.GetCamVideoInfo().GetStmInfo(number);
    const CamDiDoInfo &dido = info.GetCamDiDoInfo();
    Require(dido.diNames.size() <= qMax(0, dido.diNum) && dido.doNames.size() <= qMax(0, dido.doNum));
    info.GetCamStatus();
    info.GetMDCap();
    info.GetSetDOCap();
    info.GetOwnerCrvId();
    Json::Value out(Json::objectValue);
    info.ExportToJson(out);
    Require(out.isObject() && out["edgeStorage"].isObject());
}

void Probe(const Json::Value &reply)
{
    OnvifCapInfo info;
    CapRefreshParams params;
    params.vendor = QStringLiteral("ONVIF");
    params.ip = QStringLiteral("10.0.0.1");
    params.port = 80;
    info.LoadParams(params);
    info.CapCallback(true, reply, Json::Value(), {});
    info.IsJsonReady();
    info.GetJsonForParsing();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    Detail(value);
    Probe(value);
    return 0;
}
