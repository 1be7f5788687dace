// The readers of the snapshots' server data on arbitrary JSON: a "List" page's records turned
// into rows (members of any type, the Base64 JPEG thumbnails decoded, a second fill keeping or
// replacing the picture), an auto-update reply planned against those rows, the "GetSetting" reply
// read by the settings store, and the "imageData" text of a record (or the whole input) taken as
// a picture by the list and by the download writer's checks.
#include <QPixmap>
#include <QStandardItem>

#include <cstddef>
#include <cstdint>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotRules.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"

namespace {

// Thumbnails become pixmaps, which need a GUI application.
void Init()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        SnapshotSetting::CreateInstance();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    const std::string text = FuzzSupport::Text(data, size);
    // The whole input as a record's picture text.
    const QImage raw = SnapshotRules::DecodePicture(text);
    FuzzSupport::Require(raw.isNull() ||
                         qint64(raw.width()) * raw.height() <= SnapshotRules::kMaxPicturePixels);

    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0)
        return 0;

    // A page: every record of "data" becomes a row, filled twice as a refill does.
    QList<QStandardItem *> rows;
    const Json::Value &records = VTRYJson::MemberOrNull(value, "data");
    if (records.isArray()) {
        for (Json::ArrayIndex i = 0; i < records.size() && i < 64; ++i) {
            auto *item = new QStandardItem;
            SnapshotListWidget::SetItemData(item, records[i], (i % 2) != 0);
            SnapshotListWidget::SetItemData(item, records[i], false);
            const QPixmap picture = item->data(Qt::DecorationRole).value<QPixmap>();
            FuzzSupport::Require(picture.isNull() || qint64(picture.width()) * picture.height() <=
                                                         SnapshotRules::kMaxPicturePixels);
            FuzzSupport::Require(item->data(SNAPSHOT_ROLE_ID).canConvert<int>());
            const QString size = SnapshotRules::FileSizeDisplay(item->data(SNAPSHOT_ROLE_BYTE_SIZE).toInt());
            FuzzSupport::Require(!size.isEmpty());
            const QString name = SnapshotRules::GenFileName(item->data(SNAPSHOT_ROLE_FILE_NAME).toString(),
                                                            item->data(SNAPSHOT_ROLE_CAM_NAME).toString(),
                                                            QStringLiteral("20240102-030405"));
            FuzzSupport::Require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")));
            rows << item;
        }
    }

    // The same reply as an auto update against those rows.
    QStringList held;
    for (QStandardItem *item : rows)
        held << item->data(SNAPSHOT_ROLE_RECORD_ID).toString();
    const Json::Value entry = VTRYJson::MemberOrNull(value, "entry");
    const SnapshotRules::UpdatePlan plan = SnapshotRules::PlanUpdate(
        value, [&held](const QString &id) { return held.contains(id); }, entry, QStringLiteral("date"), 100,
        QStringLiteral("snapshot_time"));
    for (int index : plan.refill)
        FuzzSupport::Require(records.isArray() && index >= 0 && Json::ArrayIndex(index) < records.size());
    FuzzSupport::Require(plan.refresh == (!plan.added.isEmpty() || plan.deleted || plan.sortChanged));
    qDeleteAll(rows);

    // The request parameters built from a hostile entry and filter.
    const Json::Value params = SnapshotRules::FilterParams(VTRYJson::MemberOrNull(value, "filter"), entry,
                                                           false, 1, QStringLiteral("x"));
    FuzzSupport::Require(params.isObject() && params["start"].asInt() == 50);

    // The settings reply: whatever it holds, the store keeps one of its two rules.
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    store->LoadSettingCallback(true, value, Json::Value(), QSharedPointer<Destructible>());
    FuzzSupport::Require(store->GetSortRule() == QLatin1String("snapshot_time") ||
                         store->GetSortRule() == QLatin1String("video_time"));
    return 0;
}
