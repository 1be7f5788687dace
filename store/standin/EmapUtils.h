#pragma once
// Stand-in for the e-map app's helpers: the mapping of e-map item kinds to layout item kinds
// that the e-map store needs, and the loading and reading of one e-map with its image and items
// that the e-map cell needs. Replaced by the e-map app's EmapUtils (item geometry, names,
// images), which keeps EmapType2LayoutType, EmapType2ServiceType, EmapType2DeviceType and
// LoadEmapData unchanged and reads the items into its item widgets where ParseEmapData here
// gives their records.

#include <QList>
#include <QSharedPointer>

#include <json/json.h>

#include "store/sMediaInfo.h"

class BorvWebApiCallback;
class QImage;

// Kind of an item placed on an e-map.
enum EMAP_ITEM_TYPE : int
{
    EMAP_ITEM_NONE = -1,
    EMAP_ITEM_CAMERA = 0,
    EMAP_ITEM_EMAP = 1,
    EMAP_ITEM_DOOR = 2,
    EMAP_ITEM_IOMODULE = 3,
    EMAP_ITEM_POS = 4,
    EMAP_ITEM_IPSPEAKER = 5,
    EMAP_ITEM_IPSPEAKER_GRP = 6,
    // The names the source tree uses for the same kinds, and the kinds it lists beside them.
    EMAP_ITEM_IO_MODULE = 3,
    EMAP_ITEM_SPEAKER = 5,
    EMAP_ITEM_SPEAKER_GROUP = 6,
    EMAP_ITEM_CAM_GROUP = 10,
    EMAP_ITEM_MOUNT = 11,
    EMAP_ITEM_ARCHIVE = 12,
    EMAP_ITEM_LAYOUT = 13,
    EMAP_ITEM_VA_TASK = 14,
};

class EmapUtils
{
public:
    EmapUtils() = delete;

    // 0->0, 1->1, 2->2, 3->4, 4->5, 5->8, 6->9; any other kind is logged and gives -2.
    static LAYOUT_ITEM_TYPE EmapType2LayoutType(EMAP_ITEM_TYPE type);
    // The add-on service that items of a kind need: 2->5 (doors), 3->16 (I/O modules),
    // 4->7 (transactions), 5 and 6->9 (IP speakers); any other kind is logged and gives 0.
    static int EmapType2ServiceType(EMAP_ITEM_TYPE type);
    // The device type of a kind: 0->1, 1->-1, 2->32, 3->16, 4->256, 5->512; -1 otherwise.
    static int EmapType2DeviceType(EMAP_ITEM_TYPE type);

    // Bounds of what ParseEmapData takes from a server.
    static constexpr int kMaxItems = 1000;
    static constexpr int kMaxImageBytes = 32 * 1024 * 1024;
    static constexpr int kMaxImagePixels = 8192 * 8192;

    // "BORV.Vantory.Emap" "Load" v1 on the server: "emapIds" the id, "includeItems" true and
    // "includeImage" true. Returns the request id.
    static int LoadEmapData(int emapId, int serverId, QSharedPointer<BorvWebApiCallback> callback);
    // Reads the first element of the reply's "emap": "hideItemName" and "smallItemSize" (both
    // default false), the image ("image", base64 of a PNG or JPEG file, at most kMaxImageBytes
    // decoded and kMaxImagePixels large) and, only when the image loaded, the records of its
    // "item" array that are objects (at most kMaxItems). False, logged "Invalid emap data
    // format", when "emap" is missing or empty; the outputs are cleared first.
    static bool ParseEmapData(const Json::Value &data, QImage &image, QList<Json::Value> &items, bool &hideItemName,
                              bool &smallItemSize);
};
