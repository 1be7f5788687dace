// One e-map's loading reply on arbitrary input: the reader of the map's attributes, its image
// (Base64 of a file, used up to its "filesize", bounded in bytes and declared pixels) and its
// item records. An input that is no JSON is taken as the image file itself, sent with its size.
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/EmapUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const std::string text = FuzzSupport::Text(data, size);
    Json::Value reply;
    if (VTRYJson::Parse(text, reply) != 0) {
        const QByteArray file(reinterpret_cast<const char *>(data), static_cast<int>(size));
        reply = Json::Value(Json::objectValue);
        Json::Value element(Json::objectValue);
        element["imageData"] = file.toBase64().toStdString();
        element["filesize"] = static_cast<int>(file.size());
        element["itemTotal"] = 1;
        Json::Value item(Json::objectValue);
        item["type"] = 0;
        element["item"].append(item);
        reply["emap"].append(element);
    }
    QImage image;
    QList<Json::Value> items;
    bool hideItemName = true;
    bool smallItemSize = true;
    const bool read = EmapUtils::ParseEmapData(reply, image, items, hideItemName, smallItemSize);
    FuzzSupport::Require(items.size() <= EmapUtils::kMaxItems);
    FuzzSupport::Require(image.isNull() || static_cast<qint64>(image.width()) * image.height() <=
                                               EmapUtils::kMaxImagePixels);
    FuzzSupport::Require(image.isNull() ? items.isEmpty() : true);
    FuzzSupport::Require(read || (!hideItemName && !smallItemSize && image.isNull()));
    for (const Json::Value &entry : items) {
        FuzzSupport::Require(entry.isObject() || entry.isNull());
    }

    // The image reader of the map list's records, on the first record as it stands.
    const Json::Value &list = VTRYJson::MemberOrNull(reply, "emap");
    if (list.isArray() && !list.empty()) {
        QImage thumb(2, 2, QImage::Format_RGB32);
        const bool loaded = EmapUtils::LoadEmapImage(thumb, list[0]);
        FuzzSupport::Require(loaded ? !thumb.isNull() : thumb.size() == QSize(2, 2));
        FuzzSupport::Require(loaded == !image.isNull());
    }
    return 0;
}
