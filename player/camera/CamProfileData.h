#pragma once
// One entry of a privilege profile's camera list ("authCamList"): a camera, a camera group or
// all cameras with the privileges the profile grants on it. Meta types "CamProfileData" and
// "CamProfileDataList". A plain value; GUI thread for IsAuthorizedToUser (it reads the source
// store).

#include <QList>
#include <QMetaType>
#include <QString>

#include <json/forwards.h>

class CamProfileData
{
public:
    enum TYPE
    {
        TYPE_CAMERA = 0,
        TYPE_CAM_GROUP = 1,
        TYPE_ALL_CAMERAS = 2,
    };

    virtual ~CamProfileData() = default;

    // An entry of "authCamList" as the profile loader reads it: every member of its own kind
    // or the field's default, "deviceType" defaulting to 0.
    static CamProfileData FromJson(const Json::Value &entry);

    // A camera entry: the camera is in the source store (owner groupingId, id objId); a group
    // entry: the group is; any other entry: true. The loader keeps only entries that are.
    bool IsAuthorizedToUser() const;

    bool audio = false;      // "audio"
    int groupingId = 0;      // "groupingId": for a camera, the recording server that owns it
    bool isFisheye = false;  // "isFisheye"
    bool lens = false;       // "lens"
    bool liveview = false;   // "liveview"
    int objId = -1;          // "objId": camera id or camera-group id
    QString objName;         // "objName"
    bool playback = false;   // "playback"
    int status = 1;          // "status": camera status
    int type = 0;            // "type": TYPE
    int deviceType = 1;      // "deviceType": 8 fisheye, 128 intercom
};

typedef QList<CamProfileData> CamProfileDataList;

Q_DECLARE_METATYPE(CamProfileData)
Q_DECLARE_METATYPE(CamProfileDataList)
