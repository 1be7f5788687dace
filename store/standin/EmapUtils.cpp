/*
 * Maps e-map item kinds to other numberings, requests one e-map from a server and reads the reply.
 * LoadEmapData only sends the request, with the callback for its answer; ParseEmapData takes the
 * reply's data and passes the image text through DecodeImage, whose null image means "nothing
 * usable". There is no shared state, and sizes and counts from the server are bounded before they
 * are used.
 */
#include "store/standin/EmapUtils.h"


#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"

namespace EmapUtilsLocal {

QImage DecodeImage(const Json::Value &element)
{
    const Json::Value &text = VTRYJson::MemberOrNull(element, "image");
    if (!text.isString()) {
        return QImage();
    }
    const char *begin = nullptr;
    const char *end = nullptr;
    text.getString(&begin, &end);
    // Four base64 characters carry three bytes: refuse what could not fit the bound anyway.
    if (!begin || (end - begin) / 4 * 3 > EmapUtils::kMaxImageBytes) {
        return QImage();
    }
    // fromRawData only points into the JSON text, which must stay alive during this call;
    // fromBase64 then makes its own buffer. The length fits an int because the check above limits
    // it to about 45 million characters.
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromRawData(begin, static_cast<int>(end - begin)));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asks the reader for the size before any pixels are decoded, so that an oversized picture is
    // refused before its memory is taken. An image whose size the reader can't tell is refused as
    // well.
    const QSize size = reader.size();
    // Multiplied in 64 bits: 65536 by 65536 would overflow an int and could slip under the limit.
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > EmapUtils::kMaxImagePixels) {
        return QImage();
    }
    QImage image;
    if (!reader.read(&image)) {
        return QImage();
    }
    return image;
}

}  // namespace EmapUtilsLocal

LAYOUT_ITEM_TYPE EmapUtils::EmapType2LayoutType(EMAP_ITEM_TYPE type)
{
    // EMAP_ITEM_IO_MODULE and the other second names share values with the cases below, so they
    // are covered already, and a case of their own would not compile. Kinds 10 to 14 reach the
    // default.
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
        case EMAP_ITEM_IPSPEAKER:
            return LAYOUT_ITEM_IPSPEAKER;
        case EMAP_ITEM_IPSPEAKER_GRP:
            return LAYOUT_ITEM_IPSPEAKER_GRP;
        default:
            VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "Unhandled emap type '%d'", static_cast<int>(type));
            return LAYOUT_ITEM_NONE;
    }
}

int EmapUtils::EmapType2ServiceType(EMAP_ITEM_TYPE type)
{
    switch (type) {
    case EMAP_ITEM_DOOR:
        return 5;
    case EMAP_ITEM_IOMODULE:
        return 16;
    case EMAP_ITEM_POS:
        return 7;
    case EMAP_ITEM_IPSPEAKER:
    case EMAP_ITEM_IPSPEAKER_GRP:
        return 9;
    // Cameras and nested e-maps end here too, so 0 is an ordinary answer for them.
    default:
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_DEBUG, "Unhandled item type '%d'", static_cast<int>(type));
        return 0;
    }
}

int EmapUtils::EmapType2DeviceType(EMAP_ITEM_TYPE type)
{
    switch (type) {
    case EMAP_ITEM_CAMERA:
        return 1;
    case EMAP_ITEM_EMAP:
        return -1;
    case EMAP_ITEM_DOOR:
        return 32;
    case EMAP_ITEM_IOMODULE:
        return 16;
    case EMAP_ITEM_POS:
        return 256;
    case EMAP_ITEM_IPSPEAKER:
        return 512;
    // Speaker groups fall in here, although EmapType2ServiceType treats them like single speakers.
    default:
        return -1;
    }
}

int EmapUtils::LoadEmapData(int emapId, int serverId, QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["emapIds"] = emapId;
    params["includeItems"] = true;
    // Every map of this client comes from a server: the image is always asked for.
    params["includeImage"] = true;
    return SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("Load"), 1, serverId, params, callback);
}

bool EmapUtils::ParseEmapData(const Json::Value &data, QImage &image, QList<Json::Value> &items, bool &hideItemName,
                              bool &smallItemSize)
{
    using namespace EmapUtilsLocal;
    // Cleared before the first check, so that a failed reply leaves nothing of an earlier map in
    // the caller's variables.
    image = QImage();
    items.clear();
    hideItemName = false;
    smallItemSize = false;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "emap");
    if (!list.isArray() || list.empty()) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "Invalid emap data format");
        return false;
    }
    const Json::Value &element = list[0];
    hideItemName = JsonIn(element, "hideItemName", false);
    smallItemSize = JsonIn(element, "smallItemSize", false);
    image = DecodeImage(element);
    // Still a success: the two flags are already set, and the caller tells the case by the null
    // image and the empty item list.
    if (image.isNull()) {
        return true;
    }
    const Json::Value &placed = VTRYJson::MemberOrNull(element, "item");
    if (!placed.isArray()) {
        return true;
    }
    for (const Json::Value &item : placed) {
        // Counts the items kept, not the entries read, so entries that are not objects don't use
        // up the limit.
        if (items.size() >= kMaxItems) {
            break;
        }
        if (item.isObject()) {
            items.append(item);
        }
    }
    return true;
}
