/*
 * Translates between the numberings that e-map items, layouts, devices and add-on services use,
 * maps device status codes to the state an item shows, and requests and reads a single map. The
 * conversions are fixed switches that keep no state, and an unknown status code ends as normal.
 * For a map, LoadEmapData sends the request and ParseEmapData reads the reply: the image bytes are
 * size-checked and decoded from Base64, then bounded by pixel count and turned into a picture, and
 * only then are the item records read. Limits are tested before the work they bound.
 */
#include "store/EmapUtils.h"

#include <QByteArray>
#include <QImage>

#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"

namespace EmapUtilsLocal {

constexpr int kDoorDisconnected = 0x8000;
constexpr int kDoorDisabled = 0x10000;
constexpr int kDoorIncompatible = 0x20000;
constexpr int kDoorLastNormalFlag = 0x4000;

// Clearing the lowest set bit leaves 0 only when one bit was set: 8 & 7 is 0, but 12 & 11 is 8.
// The test above 0 excludes 0, which has no bit.
bool IsSingleFlag(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// The Base64 text of "imageData" decoded up to `limit` bytes: only the characters that carry
// them are decoded, so a text longer than its "filesize" costs nothing past it.
QByteArray DecodeBounded(const Json::Value &text, int limit)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    if (!text.isString() || !text.getString(&begin, &end) || !begin) {
        return QByteArray();
    }
    // Every 3 bytes take 4 characters, rounded up to a whole group: a limit of 10 gives 16
    // characters, which can decode to 12 bytes, hence the truncation below. At the largest limit
    // EmapImageBytes passes, 32 MiB, this is 44739244, so the cast to int below holds.
    const qint64 needed = (static_cast<qint64>(limit) + 2) / 3 * 4;
    const qint64 length = qMin<qint64>(end - begin, needed);
    // fromRawData wraps the characters without copying; the wrapper lives only for this statement,
    // while `text` still owns them.
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromRawData(begin, static_cast<int>(length)));
    if (bytes.size() > limit) {
        bytes.truncate(limit);
    }
    return bytes;
}

}  // namespace EmapUtilsLocal

using namespace EmapUtilsLocal;

// ---- kinds ---------------------------------------------------------------------------------

LAYOUT_ITEM_TYPE EmapUtils::EmapType2LayoutType(EMAP_ITEM_TYPE type)
{
    switch (type) {
    case EMAP_ITEM_CAMERA:
        return LAYOUT_ITEM_CAMERA;
    case EMAP_ITEM_EMAP:
        return LAYOUT_ITEM_EMAP;
    case EMAP_ITEM_DOOR:
        return LAYOUT_ITEM_DOOR;
    case EMAP_ITEM_IOMODULE:
        return LAYOUT_ITEM_IOMODULE;
    case EMAP_ITEM_POS:
        return LAYOUT_ITEM_POS;
    case EMAP_ITEM_SPEAKER:
        return LAYOUT_ITEM_IPSPEAKER;
    case EMAP_ITEM_SPEAKER_GRP:
        return LAYOUT_ITEM_IPSPEAKER_GRP;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled emap type '%d'", static_cast<int>(type));
        return LAYOUT_ITEM_NONE;
    }
}

EMAP_ITEM_TYPE EmapUtils::LayoutType2EmapType(LAYOUT_ITEM_TYPE type)
{
    // Switched on as a plain integer, so the numbers here must follow LAYOUT_ITEM_TYPE if that
    // enum is renumbered.
    switch (static_cast<int>(type)) {
    case 0:
        return EMAP_ITEM_CAMERA;
    case 1:
        return EMAP_ITEM_EMAP;
    case 2:
        return EMAP_ITEM_DOOR;
    case 4:
        return EMAP_ITEM_IOMODULE;
    case 5:
        return EMAP_ITEM_POS;
    case 8:
        return EMAP_ITEM_SPEAKER;
    case 9:
        return EMAP_ITEM_SPEAKER_GRP;
    case 3:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Converting camera group layout type to emap item type");
        return EMAP_ITEM_UNSUPPORTED;
    case -2:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Converting not support layout type to emap item type");
        return EMAP_ITEM_UNSUPPORTED;
    case -1:
        return EMAP_ITEM_UNSUPPORTED;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled layout item type '%d'", static_cast<int>(type));
        return EMAP_ITEM_UNSUPPORTED;
    }
}

EMAP_ITEM_TYPE EmapUtils::DeviceType2EmapType(int deviceType)
{
    switch (deviceType) {
    // Three device types fold into one kind, so a round trip loses the type: 8 becomes a camera,
    // for which EmapType2DeviceType returns 1.
    case 1:
    case 8:
    case 128:
        return EMAP_ITEM_CAMERA;
    case 16:
        return EMAP_ITEM_IOMODULE;
    case 256:
        return EMAP_ITEM_POS;
    case 512:
        return EMAP_ITEM_SPEAKER;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled device type '%d'", deviceType);
        return EMAP_ITEM_UNSUPPORTED;
    }
}

int EmapUtils::EmapType2DeviceType(EMAP_ITEM_TYPE type)
{
    switch (type) {
    case EMAP_ITEM_CAMERA:
        return 1;
    case EMAP_ITEM_DOOR:
        return 32;
    case EMAP_ITEM_IOMODULE:
        return 16;
    case EMAP_ITEM_POS:
        return 256;
    case EMAP_ITEM_SPEAKER:
        return 512;
    default:
        return -1;
    }
}

ADDON_SERVICE EmapUtils::EmapType2ServiceType(EMAP_ITEM_TYPE type)
{
    switch (type) {
    case EMAP_ITEM_DOOR:
        return ADDON_SERVICE_DOOR;
    case EMAP_ITEM_IOMODULE:
        return ADDON_SERVICE_IOMODULE;
    case EMAP_ITEM_POS:
        return ADDON_SERVICE_TRANSACTIONS;
    case EMAP_ITEM_SPEAKER:
    case EMAP_ITEM_SPEAKER_GRP:
        return ADDON_SERVICE_IPSPEAKER;
    default:
        // Cameras and e-map links need no add-on: asked for every such item whenever its
        // visibility is read, hence only at debug level.
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Unhandled item type '%d'", static_cast<int>(type));
        return static_cast<ADDON_SERVICE>(0);
    }
}

// ---- states --------------------------------------------------------------------------------

EMAP_ITEM_STATUS EmapUtils::CamStatus2EmapStatus(CAM_CONN_STATUS status)
{
    // Connection codes and camera status codes number their states differently: 5 is disabled here
    // but normal in the overload below, and 7 is normal here but disabled there. The argument's
    // type picks the table, so a plain int goes to the other overload.
    switch (static_cast<int>(status)) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case -2:
        return EMAP_ITEM_STATUS_NORMAL;
    case 5:
        return EMAP_ITEM_STATUS_DISABLED;
    case 0:
    case 6:
    case -1:
    case -100:
        return EMAP_ITEM_STATUS_DISCONNECTED;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled cam status '%d'", static_cast<int>(status));
        return EMAP_ITEM_STATUS_NORMAL;
    }
}

EMAP_ITEM_STATUS EmapUtils::CamStatus2EmapStatus(CAM_STATUS status)
{
    switch (status) {
    case -1:
    case 1:
    case 5:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
        return EMAP_ITEM_STATUS_NORMAL;
    case 7:
        return EMAP_ITEM_STATUS_DISABLED;
    case 0:
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 15:
    case 16:
    case 17:
    case 18:
        return EMAP_ITEM_STATUS_DISCONNECTED;
    case 10:
        return EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    // An unknown code shows as normal, so the item stays usable and only the journal tells of it.
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled cam status '%d'", status);
        return EMAP_ITEM_STATUS_NORMAL;
    }
}

EMAP_ITEM_STATUS EmapUtils::DoorStatus2EmapStatus(int doorStatus)
{
    if (doorStatus > 0) {
        // The order decides what a door with several flags shows: 0x18000 is disabled and
        // disconnected together and shows as disabled.
        if (doorStatus & kDoorDisabled) {
            return EMAP_ITEM_STATUS_DISABLED;
        }
        if (doorStatus & (kDoorDisconnected | kDoorIncompatible)) {
            return EMAP_ITEM_STATUS_DISCONNECTED;
        }
        // 0x4 is one flag within the range and shows as normal silently; 0x3 holds two flags and
        // 0x40000 lies past the last normal one, so both fall through to the journal line.
        if (IsSingleFlag(doorStatus) && doorStatus <= kDoorLastNormalFlag) {
            return EMAP_ITEM_STATUS_NORMAL;
        }
    }
    VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled door status '%d'", doorStatus);
    return EMAP_ITEM_STATUS_NORMAL;
}

EMAP_ITEM_STATUS EmapUtils::IomoduleStatus2EmapStatus(IOMODULE_STATUS status)
{
    switch (status) {
    // Codes are not shared with cameras: 13 and 14 are normal for a camera but disconnected and
    // disabled here.
    case 0:
    case 1:
    case 5:
    case 9:
    case 11:
    case 12:
        return EMAP_ITEM_STATUS_NORMAL;
    case 7:
    case 14:
        return EMAP_ITEM_STATUS_DISABLED;
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 13:
        return EMAP_ITEM_STATUS_DISCONNECTED;
    case 10:
        return EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled iomodule status '%d'", status);
        return EMAP_ITEM_STATUS_NORMAL;
    }
}

EMAP_ITEM_STATUS EmapUtils::PosStatus2EmapStatus(POS_STATUS status)
{
    switch (status) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 8:
        return EMAP_ITEM_STATUS_NORMAL;
    case 2:
    case 7:
        return EMAP_ITEM_STATUS_DISABLED;
    case 1:
    case 3:
        return EMAP_ITEM_STATUS_DISCONNECTED;
    // The recording server being offline is 9 in this table, while cameras, I/O modules and
    // speakers use 10, which is unknown here.
    case 9:
        return EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled pos status '%d'", status);
        return EMAP_ITEM_STATUS_NORMAL;
    }
}

EMAP_ITEM_STATUS EmapUtils::IpSpeakerStatus2EmapStatus(IPSPEAKER_STATUS status)
{
    switch (status) {
    case 0:
    case 5:
    case 6:
        return EMAP_ITEM_STATUS_NORMAL;
    case 1:
    case 7:
    case 8:
        return EMAP_ITEM_STATUS_DISABLED;
    case 2:
    case 3:
    case 4:
    case 9:
    case 11:
        return EMAP_ITEM_STATUS_DISCONNECTED;
    case 10:
        return EMAP_ITEM_STATUS_SERVER_DISCONNECTED;
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled Ip Speaker status '%d'", status);
        return EMAP_ITEM_STATUS_NORMAL;
    }
}

// The status types are all plain int, so the compiler would not catch a code sent to the wrong
// table; the kind alone selects it.
EMAP_ITEM_STATUS EmapUtils::DeviceStatus2EmapStatus(EMAP_ITEM_TYPE type, int status)
{
    switch (type) {
    case EMAP_ITEM_CAMERA:
        return CamStatus2EmapStatus(static_cast<CAM_STATUS>(status));
    case EMAP_ITEM_DOOR:
        return DoorStatus2EmapStatus(status);
    case EMAP_ITEM_IOMODULE:
        return IomoduleStatus2EmapStatus(status);
    case EMAP_ITEM_POS:
        return PosStatus2EmapStatus(status);
    case EMAP_ITEM_SPEAKER:
        return IpSpeakerStatus2EmapStatus(status);
    default:
        return EMAP_ITEM_STATUS_NORMAL;
    }
}

// ---- one map from the server ---------------------------------------------------------------

int EmapUtils::LoadEmapData(int emapId, int serverId, QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["emapIds"] = emapId;
    // EmapImageBytes and JsonToEmapItemList read the image and the items from inside the record,
    // so both must be asked for.
    params["includeItems"] = true;
    params["includeImage"] = true;
    return SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("Load"), 1, serverId, params, callback);
}

bool EmapUtils::ParseEmapData(const Json::Value &data, QImage &image, QList<Json::Value> &items, bool &hideItemName,
                              bool &smallItemSize)
{
    image = QImage();
    items.clear();
    hideItemName = false;
    smallItemSize = false;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "emap");
    if (!list.isArray() || list.empty()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Invalid emap data format");
        return false;
    }
    const Json::Value &record = list[0];
    hideItemName = JsonIn(record, "hideItemName", false);
    smallItemSize = JsonIn(record, "smallItemSize", false);
    if (LoadEmapImage(image, record)) {
        JsonToEmapItemList(record, items);
    }
    // Also reached when the image failed to load: the two flags are then read, but the image is
    // null and the list empty. True means only that a map record was found.
    return true;
}

bool EmapUtils::LoadEmapImage(QImage &image, const Json::Value &emapRecord, const QSize &readAt)
{
    const QByteArray bytes = EmapImageBytes(emapRecord);
    return !bytes.isEmpty() && DecodeEmapImage(image, bytes, readAt);
}

QByteArray EmapUtils::EmapImageBytes(const Json::Value &emapRecord)
{
    // The declared size is checked before the text is touched, since it bounds how much
    // DecodeBounded decodes.
    const int fileSize = JsonIn(emapRecord, "filesize", 0);
    if (fileSize <= 0) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "FileSize = %d", fileSize);
        return QByteArray();
    }
    if (fileSize > kMaxImageBytes) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Emap image of %d bytes refused", fileSize);
        return QByteArray();
    }
    const Json::Value &text = VTRYJson::MemberOrNull(emapRecord, "imageData");
    if (!text.isString()) {
        // A recorder reads its own maps from its disk; every map of this client comes with its
        // image, so a record without one has none to show.
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Failed to open image file");
        return QByteArray();
    }
    return DecodeBounded(text, fileSize);
}

bool EmapUtils::DecodeEmapImage(QImage &image, const QByteArray &bytes, const QSize &readAt)
{
    if (bytes.size() > kMaxImageBytes) {
        return false;
    }
    // Decoded into a local, so that `image` keeps its old picture on every failing path.
    QImage decoded;
    QSize size;
    BoundedImage::Result result = BoundedImage::Check(bytes, kMaxImagePixels, nullptr, &size);
    if (result == BoundedImage::Decoded) {
        // boundedTo takes the smaller value on each side, so a picture is never enlarged: 4000 x
        // 100 read at 200 x 200 comes out as 200 x 100, while 150 x 100 is decoded whole.
        result = (readAt.isEmpty() || (size.width() <= readAt.width() && size.height() <= readAt.height()))
                     ? BoundedImage::Decode(bytes, kMaxImagePixels, decoded)
                     : BoundedImage::DecodeScaled(bytes, kMaxImagePixels, readAt.boundedTo(size), decoded);
    }
    if (result == BoundedImage::TooLarge) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Emap image of %d x %d pixels refused", size.width(),
                 size.height());
    }
    if (result != BoundedImage::Decoded) {
        return false;
    }
    image = decoded;
    return true;
}

void EmapUtils::JsonToEmapItemList(const Json::Value &emapRecord, QList<Json::Value> &items)
{
    const Json::Value &list = VTRYJson::MemberOrNull(emapRecord, "item");
    if (!list.isArray()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Invalid emap data format");
        return;
    }
    // The declared total rules, not the array: a total of 5 with 3 elements gives 5 entries, the
    // last 2 null; a total of 2 gives the first 2. A missing, zero or negative total appends
    // nothing.
    const int total = qMin(JsonIn(emapRecord, "itemTotal", 0), kMaxItems);
    for (int i = 0; i < total; ++i) {
        const Json::ArrayIndex index = static_cast<Json::ArrayIndex>(i);
        // The null filler keeps each entry at the index of its array element when the list starts
        // empty, as ParseEmapData passes it; skipping bad elements would shift the later ones.
        if (index < list.size() && list[index].isObject()) {
            items.append(list[index]);
        } else {
            items.append(Json::Value());
        }
    }
}
