#pragma once
// The e-map's shared kinds and its fixed mappings: the item kinds placed on a map and how they
// meet the layout, device and add-on service numbering of the rest of the client, each device
// kind's status code as the state an item shows, the "Load" request of one map and the reading
// of its reply (the map's attributes, its image and its item records).
//
// Everything a server sends is read through typed members: a member of another type reads as
// its default; the image is decoded only up to "filesize" bytes, and only when the picture its
// decoder allocates is within kMaxImagePixels and what the bytes can hold (BoundedImage); at
// most kMaxItems records are read. A value outside a mapping table is written to the journal
// (category "emap") and mapped to that table's default.
// Stateless; any thread (ParseEmapData and LoadEmapImage make QImages, which any thread may).

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QSize>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "store/sMediaInfo.h"

class BorvWebApiCallback;
class QImage;

// Kind of an item placed on an e-map (the member "type" of an item record). The source tree
// lists its rows with the same numbering and the kinds from 10 up beside them.
enum EMAP_ITEM_TYPE : int
{
    EMAP_ITEM_UNSUPPORTED = -1,
    EMAP_ITEM_CAMERA = 0,
    EMAP_ITEM_EMAP = 1,
    EMAP_ITEM_DOOR = 2,
    EMAP_ITEM_IOMODULE = 3,
    EMAP_ITEM_POS = 4,
    EMAP_ITEM_SPEAKER = 5,
    EMAP_ITEM_SPEAKER_GRP = 6,
    // The source tree's names for the same kinds, and the kinds it lists beside them.
    EMAP_ITEM_IO_MODULE = 3,
    EMAP_ITEM_SPEAKER_GROUP = 6,
    EMAP_ITEM_CAM_GROUP = 10,
    EMAP_ITEM_MOUNT = 11,
    EMAP_ITEM_ARCHIVE = 12,
    EMAP_ITEM_LAYOUT = 13,
    EMAP_ITEM_VA_TASK = 14,
};

// The state an item shows.
enum EMAP_ITEM_STATUS : int
{
    EMAP_ITEM_STATUS_NORMAL = 0,              // usable: only then does a press open the device
    EMAP_ITEM_STATUS_DISABLED = 1,            // disabled or not linkable
    EMAP_ITEM_STATUS_DISCONNECTED = 2,        // the device is offline
    EMAP_ITEM_STATUS_SERVER_DISCONNECTED = 3,  // its recording server is offline
    EMAP_ITEM_STATUS_CONFIGURING = 4,         // known to the tooltip only
};

// How a map view and its items behave.
enum EMAP_VIEW_MODE : int
{
    EMAP_VIEW_MODE_PREVIEW = 0,   // the viewer window's cell: a click opens the device
    EMAP_VIEW_MODE_LIVEVIEW = 1,  // a live-view layout's cell: a click selects, a double click opens
    EMAP_VIEW_MODE_EDIT = 2,      // the editor: items are dragged, turned and removed
};

// What an e-map editor window does.
enum EMAP_EDITOR_MODE : int
{
    EMAP_EDITOR_MODE_ADD = 0,
    EMAP_EDITOR_MODE_EDIT = 1,
};

// A camera's connection status as the status stream reports it (CameraStatusInfo::connStatus);
// a type of its own so that it has its own mapping beside the camera status.
enum CAM_CONN_STATUS : int;

// The devices' own status codes, each numbered by the kind that owns it (the same plain
// integers the status helpers of the layer above declare).
typedef int CAM_STATUS;
typedef int IOMODULE_STATUS;
typedef int POS_STATUS;
typedef int IPSPEAKER_STATUS;

class EmapUtils
{
public:
    EmapUtils() = delete;

    // Bounds of what ParseEmapData and LoadEmapImage take from a server.
    static constexpr int kMaxItems = 1000;
    static constexpr int kMaxImageBytes = 32 * 1024 * 1024;
    static constexpr int kMaxImagePixels = 8192 * 8192;

    // ---- kinds ----
    // 0->0, 1->1, 2->2, 3->4, 4->5, 5->8, 6->9; any other kind is logged and gives -2.
    static LAYOUT_ITEM_TYPE EmapType2LayoutType(EMAP_ITEM_TYPE type);
    // The inverse for the layout kinds 0, 1, 2, 4, 5, 8 and 9; any other gives -1, logged for 3
    // (camera group), -2 (unsupported) and unknown values, silent for -1.
    static EMAP_ITEM_TYPE LayoutType2EmapType(LAYOUT_ITEM_TYPE type);
    // Device types 1, 8, 128 (camera, fisheye, intercom) give 0, 16 gives 3, 256 gives 4, 512
    // gives 5; any other (doors, 32, included) is logged and gives -1.
    static EMAP_ITEM_TYPE DeviceType2EmapType(int deviceType);
    // 0->1, 2->32, 3->16, 4->256, 5->512; -1 otherwise.
    static int EmapType2DeviceType(EMAP_ITEM_TYPE type);
    // The add-on service items of a kind need: 2->5 (doors), 3->16, 4->7, 5 and 6->9; any other
    // kind (cameras and e-map links included) is logged and gives 0.
    static ADDON_SERVICE EmapType2ServiceType(EMAP_ITEM_TYPE type);

    // ---- states ----
    static EMAP_ITEM_STATUS CamStatus2EmapStatus(CAM_CONN_STATUS status);
    static EMAP_ITEM_STATUS CamStatus2EmapStatus(CAM_STATUS status);
    // The door flags (DOOR_STATUS): of a positive value, disabled (0x10000) is tested first, then
    // disconnected (0x8000) or incompatible (0x20000), each by itself, so that a door reporting
    // several states at once shows its worst; then a single flag from 0x1 to 0x4000 is normal;
    // anything else (several of those flags, 0, negative values, unknown flags) is logged and
    // gives normal.
    static EMAP_ITEM_STATUS DoorStatus2EmapStatus(int doorStatus);
    static EMAP_ITEM_STATUS IomoduleStatus2EmapStatus(IOMODULE_STATUS status);
    static EMAP_ITEM_STATUS PosStatus2EmapStatus(POS_STATUS status);
    static EMAP_ITEM_STATUS IpSpeakerStatus2EmapStatus(IPSPEAKER_STATUS status);
    // By kind: camera, door, I/O module, point of sale and speaker to their own mapping; any other
    // kind gives normal without a journal line.
    static EMAP_ITEM_STATUS DeviceStatus2EmapStatus(EMAP_ITEM_TYPE type, int status);

    // ---- one map from the server ----
    // "BORV.Vantory.Emap" "Load" v1 on the server: "emapIds" the id, "includeItems" true and
    // "includeImage" true (every map of this client comes from a server, none from a
    // recorder's own disk). Returns the request id.
    static int LoadEmapData(int emapId, int serverId, QSharedPointer<BorvWebApiCallback> callback);
    // Reads the first element of the reply's "emap": "hideItemName" and "smallItemSize" (both
    // default false), the image (LoadEmapImage) and, only when the image loaded, the item
    // records (JsonToEmapItemList). False, logged "Invalid emap data format", when "emap" is no
    // array or empty. The outputs are cleared first.
    static bool ParseEmapData(const Json::Value &data, QImage &image, QList<Json::Value> &items, bool &hideItemName,
                              bool &smallItemSize);
    // The image of one map record: "imageData", Base64 of the file, of which at most "filesize"
    // bytes are used (the format read from the bytes: PNG, JPEG, GIF or BMP). False, logged,
    // when "filesize" is 0 or less or above kMaxImageBytes, when there is no "imageData" or
    // when the picture the decoder would allocate (a GIF's whole screen, not its first frame)
    // is above kMaxImagePixels or above what the bytes can hold (BoundedImage); false without
    // a line when the bytes are no image. The image
    // keeps its pixel size and format; on false it is left as it was. With `readAt` not empty
    // the picture is read at that size (its aspect not kept), the bounds still those of the
    // whole picture, for a thumbnail drawn stretched over it; a picture no larger than that on
    // either side is read whole (a JPEG's decoder then does a fraction of a whole decode).
    static bool LoadEmapImage(QImage &image, const Json::Value &emapRecord, const QSize &readAt = QSize());
    // LoadEmapImage in two halves: the record's file bytes (empty, logged as above, when the
    // record carries none it may), and their picture (false when they are no image or pass the
    // bounds; more than kMaxImageBytes bytes are refused too). Any thread.
    static QByteArray EmapImageBytes(const Json::Value &emapRecord);
    static bool DecodeEmapImage(QImage &image, const QByteArray &bytes, const QSize &readAt = QSize());
    // Appends "itemTotal" records (at most kMaxItems) taken from the record's "item" array in
    // order; a place past the array's end or an element that is no object gives a null record
    // (an unsupported item). Logged "Invalid emap data format" when "item" is no array.
    static void JsonToEmapItemList(const Json::Value &emapRecord, QList<Json::Value> &items);
};
