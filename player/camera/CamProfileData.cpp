/*
 * Builds a privilege entry from JSON and checks whether its target is present, with the lookup
 * chosen by the entry's type.
 */
#include "player/camera/CamProfileData.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "player/camera/CameraSrcUtils.h"

CamProfileData CamProfileData::FromJson(const Json::Value &entry)
{
    CamProfileData data;
    // Passing the member itself as the fallback keeps the header's initialiser as the default:
    // without "objId" the id stays -1.
    data.audio = JsonIn(entry, "audio", data.audio);
    data.groupingId = JsonIn(entry, "groupingId", data.groupingId);
    data.isFisheye = JsonIn(entry, "isFisheye", data.isFisheye);
    data.lens = JsonIn(entry, "lens", data.lens);
    data.liveview = JsonIn(entry, "liveview", data.liveview);
    data.objId = JsonIn(entry, "objId", data.objId);
    data.objName = QString::fromStdString(JsonIn(entry, "objName", ""));
    data.playback = JsonIn(entry, "playback", data.playback);
    data.status = JsonIn(entry, "status", data.status);
    data.type = JsonIn(entry, "type", data.type);
    data.deviceType = JsonIn(entry, "deviceType", 0);
    return data;
}

bool CamProfileData::IsAuthorizedToUser() const
{
    switch (type) {
    case TYPE_CAMERA:
        // A camera is looked up by owner and id together, a group by its id alone.
        return IsCamAuthorized(groupingId, objId);
    case TYPE_CAM_GROUP:
        return IsCamGroupAuthorized(objId);
    default:
        return true;
    }
}
