// The e-map app's readers on arbitrary JSON: a "List" reply read into rows (bounded, every image
// through the bounded decoder and reduced to a thumbnail) and the rows filled, sorted and
// filtered as the list shows them; a "Save" answer as the editor reads it, taken as a success
// and as a failure; a "CheckEmapValid" answer as a desktop shortcut's launch reads it; a
// "GetSetting" reply as the store keeps it (the members as sent when typed, a failure the
// defaults). Each input decodes its pictures and opens the refusal boxes (some hundreds a
// second): the readers are explored apart by fuzz_EmapRecords and fuzz_EmapListRows; this
// program replays its corpus.
// fuzz-check: replay-only
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/emap/EmapEditorWidget.h"
#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListReader.h"
#include "apps/emap/EmapListWidget.h"
#include "apps/emap/EmapSortProxyModel.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "desktop/download/DownloadInfo.h"
#include "skin/UiEnvironment.h"
#include "store/EmapSettingReply.h"

namespace {

void Init()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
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
    const QVector<EmapListEntry> entries = EmapListReader::ReadList(value);
    FuzzSupport::Require(entries.size() <= EmapListReader::kMaxMaps);
    QStandardItemModel model;
    for (const EmapListEntry &entry : entries) {
        const QImage thumb = EmapListReader::ReadThumb(entry.imageBytes);
        FuzzSupport::Require(thumb.width() <= EmapListReader::kThumbSide &&
                             thumb.height() <= EmapListReader::kThumbSide);
        FuzzSupport::Require(entry.imageFailed == entry.imageBytes.isEmpty());
        FuzzSupport::Require(entry.thumb.isNull());
        FuzzSupport::Require(entry.format == EmapListReader::ImageFormat(entry.fileName));
        FuzzSupport::Require(!entry.format.contains(QLatin1Char('/')));
        auto *item = new QStandardItem;
        EmapListWidget::SetItemData(item, entry);
        model.appendRow(item);
        FuzzSupport::Require(DownloadInfo::IsPlainFileName(EmapListWidget::DownloadFileName(entry.name, entry.fileName)));
    }
    EmapSortProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    proxy.SetSortKey(EMAP_SORT_KEY_CREATION);
    proxy.SetSortOrder(Qt::DescendingOrder);
    proxy.SetFilterText(QString::fromStdString(JsonIn(value, "keyword", "")));
    FuzzSupport::Require(proxy.rowCount() <= model.rowCount());

    const EmapEditorWidget::SaveAnswer saved = EmapEditorWidget::ReadSaveAnswer(true, value);
    FuzzSupport::Require(saved.errorText.isEmpty() && !saved.mapGone);
    const EmapEditorWidget::SaveAnswer refused = EmapEditorWidget::ReadSaveAnswer(false, value);
    FuzzSupport::Require(refused.actionTime == 0);

    // An answer opens the map only with a number for its status other than 1 (gone) and 2 (no
    // right); a failed check never does. The boxes of refusals go with their parent.
    {
        QWidget parent;
        const Json::Value &status = VTRYJson::MemberOrNull(value, "itemStatus");
        if (CustomShortcutLauncher::ShowMsgIfShortcutInvalid(&parent, true, value)) {
            FuzzSupport::Require(status.isNumeric());
        }
        FuzzSupport::Require(!CustomShortcutLauncher::ShowMsgIfShortcutInvalid(&parent, false, value));
    }

    const EmapSettingReply setting = EmapSettingReply::Read(true, value);
    FuzzSupport::Require(setting.subEmapOpenType == JsonIn(value, "subEmapOpenType", 0));
    FuzzSupport::Require(setting.fixedAspectRatio == JsonIn(value, "blFixedAspectRatio", false));
    const EmapSettingReply failed = EmapSettingReply::Read(false, value);
    FuzzSupport::Require(failed.subEmapOpenType == 0 && !failed.fixedAspectRatio);
    return 0;
}
