#pragma once
// Questions about layout items that the live view, its cells and the layout editor share, and
// the completion of a layout's channel objects with the current device data of the source store
// before the live view builds its channels from them. Stateless; GUI thread only (the stores
// are read).

#include <json/json.h>

#include "store/sMediaInfo.h"

namespace LiveviewUtils {

// The item kinds a live-view cell can show: cameras, e-maps, doors, camera groups, point-of-sale
// devices, analytics tasks, IP speakers and speaker groups.
bool IsLayoutItemTypeSupported(LAYOUT_ITEM_TYPE type);
// The name a cell shows for an item: the item's own name, else its camera's.
QString GetDisplayName(const sMediaInfo &info);

// Every connection status but -100 (gone), -2, -1, 0, 5 (disabled) and 6 (deleted) can be played.
bool IsCamStatusReady(int status);
// True for region -1 (the whole picture); else whether the fisheye region type fits the mount
// type, as the installed layout rules answer (SourceStoreBridge).
bool IsRegionSupported(int mountType, int regionType);
// Device-type bits of a layout item type (-1 for kinds without one) and back (-2 for unknown bits).
int LayoutType2DeviceType(int itemType);
int DeviceType2LayoutType(int deviceType);

// Completes a channel object from the source store: a camera, door, POS device or analytics task
// (item types 0, 2, 5, 7) by FillCamObjByGblStore, a camera group (3) by FillCamGrpByGblStore.
void FillCamInfoByGblStore(Json::Value &channel);
// Writes the device data of the camera whose host id is "idOnHost" into the channel; a camera
// the store does not know leaves the channel as the server sent it.
void FillCamObjByGblStore(Json::Value &channel);
// Rebuilds "grpCamList" from the members of the group "idOnHost"; an unknown group leaves it.
void FillCamGrpByGblStore(Json::Value &channel);

}  // namespace LiveviewUtils
