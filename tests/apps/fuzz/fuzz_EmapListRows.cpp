// The e-map list's rows apart from its window, on arbitrary JSON: a "List" reply read into
// entries with the records' pictures left out (fuzz_EmapRecords explores their decoding), the
// rows filled, sorted and filtered as the list shows them (no more rows shown than read, every
// download name a plain file name, the format the file name's), and a "CheckEmapValid" answer
// as a desktop shortcut's launch reads it (the map opens only for a numeric status other than 1
// and 2; a failed check never opens it). Nothing escapes.
#include <QGuiApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListReader.h"
#include "apps/emap/EmapListWidget.h"
#include "apps/emap/EmapSortProxyModel.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "desktop/download/DownloadInfo.h"
#include "skin/UiEnvironment.h"

namespace {

using FuzzSupport::Require;

void Init()
{
    static const bool done = [] {
        FuzzSupport::AppOf<QGuiApplication>();
        UiEnvironment::Init(false);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    if (value.isObject() && value["emap"].isArray()) {
        for (Json::Value &record : value["emap"]) {
            if (record.isObject()) {
                record.removeMember("imageData");
            }
        }
    }
    const QVector<EmapListEntry> entries = EmapListReader::ReadList(value);
    Require(entries.size() <= EmapListReader::kMaxMaps);
    QStandardItemModel model;
    for (const EmapListEntry &entry : entries) {
        Require(entry.format == EmapListReader::ImageFormat(entry.fileName));
        Require(!entry.format.contains(QLatin1Char('/')));
        auto *item = new QStandardItem;
        EmapListWidget::SetItemData(item, entry);
        model.appendRow(item);
        Require(DownloadInfo::IsPlainFileName(EmapListWidget::DownloadFileName(entry.name, entry.fileName)));
    }
    EmapSortProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    proxy.SetSortKey(EMAP_SORT_KEY_CREATION);
    proxy.SetSortOrder(Qt::DescendingOrder);
    proxy.SetFilterText(QString::fromStdString(JsonIn(value, "keyword", "")));
    Require(proxy.rowCount() <= model.rowCount());

    if (CustomShortcutLauncher::ShortcutRefusal(true, value) == 0) {
        Require(VTRYJson::MemberOrNull(value, "itemStatus").isNumeric());
    }
    Require(CustomShortcutLauncher::ShortcutRefusal(false, value) != 0);
    return 0;
}
