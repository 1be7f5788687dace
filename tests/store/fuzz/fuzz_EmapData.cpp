// One e-map's loading reply on arbitrary input: the reader of the map's attributes, its image
// (a base64 PNG or JPEG file, bounded in bytes and pixels) and its placed items. An input that
// is no JSON is taken as the image file itself.
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/standin/EmapUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const std::string text = FuzzSupport::Text(data, size);
    Json::Value reply;
    if (VTRYJson::Parse(text, reply) != 0) {
        const QByteArray file(reinterpret_cast<const char *>(data), static_cast<int>(size));
        reply = Json::Value(Json::objectValue);
        Json::Value element(Json::objectValue);
        element["image"] = file.toBase64().toStdString();
        Json::Value item(Json::objectValue);
        item["type"] = 0;
        element["item"].append(item);
        reply["emap"].append(element);
    }
    QImage image;
    QList<Json::Value> items;
    bool hideItemName = true;
    bool smallItemSize = true;
    EmapUtils::ParseEmapData(reply, image, items, hideItemName, smallItemSize);
    FuzzSupport::Require(items.size() <= EmapUtils::kMaxItems);
    FuzzSupport::Require(image.isNull() || static_cast<qint64>(image.width()) * image.height() <=
                                               EmapUtils::kMaxImagePixels);
    FuzzSupport::Require(image.isNull() ? items.isEmpty() : true);
    for (const Json::Value &entry : items) {
        FuzzSupport::Require(entry.isObject());
    }
    return 0;
}
