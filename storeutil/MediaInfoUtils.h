#pragma once
// Filling the media description of a player from server JSON (layout items, the camera
// "GetInfo" reply), and the codec and resolution tests players make before starting.

#include <json/json.h>
#include <QSize>
#include <QString>

#include "store/sMediaInfo.h"

class BorvDevInfo;

// Fills the record from a layout item; server id 0 is the connected host. False, with the
// record untouched, when the item is not a JSON object. A server without a known address leaves
// the address empty, as in ParseMediaInfoFromInfoV8.
bool FillMediaInfoByJson(int serverId, sMediaInfo &media, const Json::Value &item);
// Fills the record from the first camera of a "GetInfo" reply. False when the reply has no
// camera object, or when the camera's server has no known address: an unknown recording
// server, or the host before the sign-in gave it its connection (the record then keeps an empty
// address, and nothing is played from a guessed one, such as this machine's).
bool ParseMediaInfoFromInfoV8(const Json::Value &reply, sMediaInfo &media);
// The door operations the first camera of a "GetInfo" reply permits the signed-in user on the
// door doorId: the "operationPriv" of its entry in the camera's "doors" list
// ([{"id": n, "operationPriv": bits}]); 0, no operation, when the record names no such door.
int ParseDoorOperationPrivFromInfoV8(const Json::Value &reply, int doorId);
void ParseStmInfo(sMediaInfo &media, const Json::Value &camera);
void ParseImageAnalysisInfo(sMediaInfo &media, const Json::Value &camera);
void ParseFisheyeParam(FisheyeParameter &param, const Json::Value &fisheyeParam);
QSize GetResoPair(const QString &resolution, VIDEO_ROTATE rotation);
bool IsResoSupport(VIDEO_TYPE type, int width, int height);
bool IsVideoUnsupported(VIDEO_TYPE type, const QSize &size);
VIDEO_TYPE MapVideoType(VIDEO_TYPE type);
bool IsMulticastSettingAvailable(const sMediaInfo &media);
// The source record of the media description's camera: on the host (server 0) by its id there,
// otherwise by its id on its recording server; an empty record without a source list.
BorvDevInfo GetMediaCamInfo(const sMediaInfo &media);
bool IsInSubnet(QString address);
// The JSON of an item for the journal: secret-named members and camera paths masked.
std::string MediaJsonForLog(const Json::Value &value);
