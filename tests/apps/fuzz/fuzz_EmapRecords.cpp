// The e-map app's readers apart from its windows (fuzz_EmapReplies drives those, and makes a
// list's rows, sorts them and asks the boxes a shortcut opens): a "List" reply read into entries
// (bounded; every image through the bounded decoder, to a thumbnail of at most its side), a "Save"
// answer as a success and as a failure, a "GetSetting" reply, and one map's "Load" reply with its
// image and items. An input that is no JSON is taken as a map's image file. A picture is never
// decoded past its bounds (a GIF's whole screen counts, not its first frame). Nothing escapes.
#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

#include "apps/emap/EmapEditorWidget.h"
#include "apps/emap/EmapListReader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/EmapSettingReply.h"
#include "store/EmapUtils.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QGuiApplication>();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        const QByteArray file(reinterpret_cast<const char *>(data), static_cast<int>(size));
        Json::Value element(Json::objectValue);
        element["imageData"] = file.toBase64().toStdString();
        element["filesize"] = static_cast<int>(file.size());
        element["name"] = "Plan";
        value = Json::Value(Json::objectValue);
        value["emap"].append(element);
        value["total"] = 1;
    }
    const QVector<EmapListEntry> entries = EmapListReader::ReadList(value);
    Require(entries.size() <= EmapListReader::kMaxMaps);
    for (const EmapListEntry &entry : entries) {
        const QImage thumb = EmapListReader::ReadThumb(entry.imageBytes);
        Require(thumb.width() <= EmapListReader::kThumbSide && thumb.height() <= EmapListReader::kThumbSide);
        Require(entry.imageFailed == entry.imageBytes.isEmpty());
        Require(size_t(entry.name.toUtf8().size()) <= VTRYJson::kMaxTextBytes * 3);
    }
    const EmapEditorWidget::SaveAnswer saved = EmapEditorWidget::ReadSaveAnswer(true, value);
    Require(saved.errorText.isEmpty() && !saved.mapGone);
    const EmapEditorWidget::SaveAnswer refused = EmapEditorWidget::ReadSaveAnswer(false, value);
    Require(refused.actionTime == 0);
    const EmapSettingReply setting = EmapSettingReply::Read(true, value);
    Require(setting.subEmapOpenType == JsonIn(value, "subEmapOpenType", 0));
    const EmapSettingReply failed = EmapSettingReply::Read(false, value);
    Require(failed.subEmapOpenType == 0 && !failed.fixedAspectRatio);

    QImage image;
    QList<Json::Value> items;
    bool hideItemName = false;
    bool smallItemSize = false;
    EmapUtils::ParseEmapData(value, image, items, hideItemName, smallItemSize);
    Require(items.size() <= EmapUtils::kMaxItems);
    Require(image.isNull() || qint64(image.width()) * image.height() <= EmapUtils::kMaxImagePixels);
    return 0;
}
