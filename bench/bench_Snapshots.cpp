// The snapshot list's work beside bare Qt doing the same:
//  - a page load: SlotListLoad of 50 records with 320x180 Base64 JPEG thumbnails (rows filled,
//    pictures decoded, the item index built), beside QByteArray::fromBase64 and
//    QImage::loadFromData of the same thumbnails into a bare model;
//  - one auto-update merge of 200 changed records into the 50-row page (the plan, the refill of
//    the held rows without decoding their unchanged pictures), beside bare QHash lookups and
//    QStandardItem::setData of the same roles.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Must stay below kChanged, as ChangedReply() takes its first kPage records from the page and
// makes up the rest.
constexpr int kPage = 50;
constexpr int kChanged = 200;
// Base, in seconds, of the records' times, which lie one minute apart by id: record 101 is created
// at kStart + 6060.
constexpr int kStart = 1704153600;

// Returns the picture as Base64 text of a JPEG, the form a record carries in imageData. The seed
// moves the hue and the block; 23 shares no factor with 360, so the page's 50 seeds give 50
// different hues. The block's left edge is at most 79, so it stays inside the 320 pixels.
std::string Thumbnail(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv(seed * 23 % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv(seed * 23 % 360, 160, 80));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(20 + seed % 60, 80, 90, 100), QColor(70, 70, 80));
    // Drawing has to be finished before the image is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes.toBase64().toStdString();
}

// Everything but the thumbnail and the update stamp follows from the id, so a record can be made
// again with equal values. Id 104 gives byteSize 76904, unlocked, one modification and recordId
// "0_104"; id 105 is locked and has none.
Json::Value SnapshotRecord(int id, const std::string &thumbnail, int updateTime)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = id;
    rec["locked"] = id % 5 == 0;
    rec["byteSize"] = 76800 + id;
    rec["width"] = 1280;
    rec["height"] = 720;
    rec["camName"] = "Camera of the north building";
    rec["createdTm"] = kStart + id * 60;
    rec["markAsDel"] = false;
    rec["modifiedCnt"] = id % 4 == 0 ? 1 : 0;
    rec["update_time"] = updateTime;
    rec["lastModifiedTm"] = kStart;
    rec["fileName"] = "Snapshot_" + std::to_string(id) + ".jpg";
    rec["imageData"] = thumbnail;
    rec["recordId"] = "0_" + std::to_string(id);
    rec["videoTm"] = kStart + id * 60 - 90;
    rec["displayTm"] = kStart + id * 60;
    return rec;
}

// Built on the first call and then shared, so the JPEG encoding is paid once, provided that call
// comes before the timed loop. The list is const but its records are not: a change made through
// one of the pointers is seen by every later user.
const RecordPtrList &PageRecords()
{
    static const RecordPtrList records = [] {
        RecordPtrList list;
        for (int i = 0; i < kPage; ++i) {
            auto record = QSharedPointer<Record>::create();
            record->data = SnapshotRecord(101 + i, Thumbnail(i), 1);
            // The id is stored as a number, and asString() turns it into text such as "101".
            record->id = record->data["id"].asString();
            list << record;
        }
        return list;
    }();
    return records;
}

// 200 changed records, the first 50 of them the page's own (same edit count, so their pictures
// stay), the others outside the page but of another day (no refresh).
Json::Value ChangedReply()
{
    Json::Value reply(Json::objectValue);
    Json::Value &data = reply["data"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kChanged; ++i) {
        // The page's record is copied, so the changes below leave the shared page alone. The other
        // ids run from 1050 to 1199, clear of the page's 101 to 150, and carry no picture.
        Json::Value rec = i < kPage ? PageRecords().at(i)->data : SnapshotRecord(1000 + i, std::string(), 2);
        if (i >= kPage) {
            rec["createdTm"] = kStart - 86400;
        }
        rec["locked"] = i % 2 == 0;
        // Differs from the size first loaded, which makes a merge visible: the page's second
        // record goes from 76902 to 90001.
        rec["byteSize"] = 90000 + i;
        data.append(rec);
    }
    reply["auInfo"]["timestamp"] = 1;
    reply["auInfo"]["deleteByRecordId"]["data"] = Json::Value(Json::arrayValue);
    reply["sortInfo"] = "snapshot_time,asc";
    return reply;
}

// Edits the reply in place, which spares building 200 records for each pass. Both benchmarks of
// the pair call it inside the timed loop, so its cost is on both sides.
void BumpStamps(Json::Value &reply, int stamp)
{
    for (Json::Value &rec : reply["data"]) {
        rec["update_time"] = stamp;
    }
}

// One list serves both list benchmarks, so each finds it as the last run left it. The first call
// must come after QApplication exists. Only the pointer is static, so no widget destructor runs at
// exit after the application object is gone.
SnapshotListWidget *BuiltList()
{
    static SnapshotListWidget *list = [] {
        auto *widget = new SnapshotListWidget(nullptr);
        widget->resize(1000, 700);
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }();
    return list;
}

void BM_SnapshotListLoad50(benchmark::State &state)
{
    SnapshotListWidget *list = BuiltList();
    const RecordPtrList &records = PageRecords();
    for (auto _ : state) {
        list->SlotListLoad(nullptr, records);
        benchmark::DoNotOptimize(list->GetModel()->rowCount());
    }
    // Checked after the loop, outside the timing, so that a load that did nothing is reported as
    // an error and not as a fast result. A count of exactly 50 also shows that repeated loads
    // replace the rows instead of adding to them. The count is tested first, so item(0) is read
    // only when there are rows.
    if (list->GetModel()->rowCount() != kPage ||
        list->GetModel()->item(0)->data(Qt::DecorationRole).value<QPixmap>().isNull()) {
        state.SkipWithError("the list does not show the page's rows and pictures");
    }
}
BENCHMARK(BM_SnapshotListLoad50)->Unit(benchmark::kMillisecond);

void BM_BareThumbnailDecodeReference(benchmark::State &state)
{
    const RecordPtrList &records = PageRecords();
    QStandardItemModel model;
    for (auto _ : state) {
        // Deletes the items of the pass before, which the model has owned since appendRow(), so
        // rows do not pile up.
        model.clear();
        for (const QSharedPointer<Record> &record : records) {
            auto *item = new QStandardItem();
            QImage image;
            image.loadFromData(
                QByteArray::fromBase64(QByteArray::fromStdString(record->data["imageData"].asString())),
                "JPG");
            item->setData(QPixmap::fromImage(image), Qt::DecorationRole);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareThumbnailDecodeReference)->Unit(benchmark::kMillisecond);

void BM_SnapshotAutoUpdate200(benchmark::State &state)
{
    SnapshotListWidget *list = BuiltList();
    // Loads the page again before timing, since the shared list may hold rows from an earlier run.
    list->SlotListLoad(nullptr, PageRecords());
    Json::Value reply = ChangedReply();
    // Starts above the stamps 1 and 2 that the records are made with, so the first pass already
    // carries a newer one, 11.
    int stamp = 10;
    for (auto _ : state) {
        BumpStamps(reply, ++stamp);
        list->UpdateRecord(reply);
        benchmark::DoNotOptimize(list->GetModel()->rowCount());
    }
    // Row 1 is the page's second record, and 90000 + 1 is the size ChangedReply() gave it. The row
    // still has 76902 if the merge never reached it.
    if (list->GetModel()->item(1)->data(SNAPSHOT_ROLE_BYTE_SIZE).toInt() != 90001) {
        state.SkipWithError("the merge did not refill the page's rows");
    }
}
BENCHMARK(BM_SnapshotAutoUpdate200)->Unit(benchmark::kMicrosecond);

void BM_BareHashSetDataReference(benchmark::State &state)
{
    QStandardItemModel model;
    // Borrowed pointers: the model owns the items, and they stay valid because the loop never
    // clears it.
    QHash<QString, QStandardItem *> index;
    for (const QSharedPointer<Record> &record : PageRecords()) {
        auto *item = new QStandardItem();
        model.appendRow(item);
        index.insert(QString::fromStdString(record->data["recordId"].asString()), item);
    }
    Json::Value reply = ChangedReply();
    int stamp = 10;
    for (auto _ : state) {
        BumpStamps(reply, ++stamp);
        for (const Json::Value &rec : reply["data"]) {
            QStandardItem *item = index.value(QString::fromStdString(rec["recordId"].asString()));
            // The 150 records outside the page end here after one failed lookup. The 50 that are
            // found get three roles each, 150 setData calls a pass.
            if (!item) {
                continue;
            }
            item->setData(rec["locked"].asBool(), SNAPSHOT_ROLE_LOCKED);
            item->setData(rec["modifiedCnt"].asInt(), SNAPSHOT_ROLE_MODIFIED_CNT);
            item->setData(rec["byteSize"].asInt(), SNAPSHOT_ROLE_BYTE_SIZE);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareHashSetDataReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    // The benchmarks are only registered before main and run further down, so the stores and
    // settings created here are ready when the first list is built. They are freed only after the
    // last run.
    GlobalStore::InitGlobalStore();
    SnapshotSetting::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SnapshotListLoad50", "BM_BareThumbnailDecodeReference"},
                                 {"BM_SnapshotAutoUpdate200", "BM_BareHashSetDataReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SnapshotSetting::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
