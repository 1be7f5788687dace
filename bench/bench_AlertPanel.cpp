// The alert panel's work beside bare Qt doing the same:
//  - an update of a shown list of 500 alerts (50 changed, 5 new, 3 deleted) through the
//    controller's merge and the panel's row merge, beside rebuilding a bare QStandardItemModel
//    of the same 500 records;
//  - filling 200 rows from records with 640x360 JPEG snapshots (AlertPanel::SetItemData, which
//    decodes the snapshot straight into the card's size), beside bare QByteArray::fromBase64,
//    QImage::fromData and QImage::scaled of the same data.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/alert/AlertController.h"
#include "apps/alert/AlertPanel.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Times an update merged into a shown list of 500 alerts, and the filling of 200 items with
// pictures, each beside plain Qt work on the same kind of records. Alert makes one record and
// Reply wraps records into an answer, which the merge benchmark passes directly to the
// controller's stores. That benchmark carries its ids, start times and timestamp from pass to
// pass, so each update continues from the list the previous one left. SnapshotRecords is built
// once and shared by the two picture benchmarks.
constexpr int kShown = 500;
// Changed alerts are taken from positions 10 to 402 in steps of 8 and deleted ones from 480, 475
// and 470. When raising these counts, keep the positions inside the 500 rows and the two groups
// apart.
constexpr int kChanged = 50;
constexpr int kNew = 5;
constexpr int kDeleted = 3;
constexpr int kSnapshots = 200;
constexpr int kStart = 1704096000;

// Several fields follow from the id, such as the camera (id % 12 + 1) and the archived mark
// (multiples of 7), so equal arguments always give an equal record. Start is in seconds and the
// alert lasts 30 of them.
Json::Value Alert(int crvId, int id, int start, bool recording)
{
    Json::Value rec(Json::objectValue);
    rec["archived"] = id % 7 == 0;
    rec["reason"] = 1;
    rec["folder"] = "/volume1/surveillance/Lobby";
    rec["camera_name"] = "Camera of the north building";
    rec["event_type"] = "10000000000000100000";
    rec["audio_format"] = "AAC";
    rec["cameraId"] = id % 12 + 1;
    rec["recording"] = recording;
    rec["update_time"] = id;
    rec["closing"] = false;
    rec["snapshot_medium"] = "";
    rec["resoW"] = 1280;
    rec["crvId"] = crvId;
    rec["startTime"] = start;
    rec["resoH"] = 720;
    rec["devType"] = 1;
    rec["stopTime"] = start + 30;
    rec["eventSize"] = 12.5;
    rec["frameCount"] = 300;
    rec["id"] = id;
    rec["video_type"] = 1;
    rec["mountId"] = 0;
    rec["blViewed"] = false;
    rec["name"] = "alert.mp4";
    rec["blFileDel"] = false;
    rec["sub_type"] = 0;
    return rec;
}

Json::Value Reply(const Json::Value &records, int total, const QList<int> &deleted, qint64 timestamp)
{
    Json::Value reply(Json::objectValue);
    reply["history"] = records;
    reply["total"] = total;
    // The cast picks jsoncpp's 64-bit constructor. qint64 can be a different type from Json::Int64
    // even at the same size, and the call would then be ambiguous.
    reply["auInfo"]["timestamp"] = Json::Int64(timestamp);
    // The array is created even when nothing is deleted, so the reply keeps the same shape.
    Json::Value &data = reply["auInfo"]["deleteByRecordId"]["data"] = Json::Value(Json::arrayValue);
    for (int id : deleted) {
        Json::Value entry(Json::objectValue);
        // Deleted alerts are named by text, not by number: id 99520 is sent as "1_99520".
        entry["id"] = QStringLiteral("1_%1").arg(id).toStdString();
        data.append(entry);
    }
    return reply;
}

// Fills the panel with 500 alerts first, then times one small update per pass against that list.
// The set-up order matters: Load states the limit, AbortWebapi drops the request it started, and
// then the prepared reply takes its place.
void BM_AlertUpdateMerge(benchmark::State &state)
{
    AlertPanel panel(nullptr);
    AlertController *controller = panel.GetController();
    Json::Value shown(Json::arrayValue);
    for (int i = 0; i < kShown; ++i) {
        // Alternates between the crvId values 0 and 3, so the list mixes alerts of two origins.
        shown.append(Alert(i % 2 ? 3 : 0, 100000 - i, kStart - i * 60, false));
    }
    Json::Value limit(Json::objectValue);
    limit["limit"] = kShown;
    controller->Load(false, limit);
    controller->GetStore()->AbortWebapi();
    controller->GetStore()->LoadData(Reply(shown, 10000, {}, 1), nullptr);
    // Starts well above the ids 99501 to 100000 of the first list, so a new alert cannot be
    // mistaken for a shown one.
    int nextId = 200000;
    int top = kStart;
    qint64 timestamp = 1;
    bool flip = false;
    for (auto _ : state) {
        // Putting the update together copies records and builds JSON, which is not the merge's
        // work, so the clock stands still until the reply is ready.
        state.PauseTiming();
        // 50 of the shown alerts change their recording state, 5 new ones start, 3 go.
        const RecordPtrList &list = controller->GetStore()->GetList();
        // Turns over once per pass, so an alert sent in two successive updates changes its
        // recording state again.
        flip = !flip;
        Json::Value update(Json::arrayValue);
        for (int i = 0; i < kChanged; ++i) {
            // Works on a copy. Changing the stored record itself would leave the merge without a
            // difference to find.
            Json::Value rec = list.at(10 + i * 8)->data;
            rec["recording"] = flip;
            update.append(rec);
        }
        for (int i = 0; i < kNew; ++i) {
            // Each new alert starts a minute after the latest one so far, which makes it the
            // newest in the list; a pass moves the top on by five minutes.
            top += 60;
            update.append(Alert(0, nextId++, top, true));
        }
        QList<int> deleted;
        for (int i = 0; i < kDeleted; ++i) {
            deleted << JsonIn(list.at(kShown - 20 - i * 5)->data, "id", 0);
        }
        // The reply holds copies and does not refer to the list, which the merge below is about to
        // change. The first update carries timestamp 2, following the 1 of the initial load.
        const Json::Value reply = Reply(update, 10000, deleted, ++timestamp);
        state.ResumeTiming();
        // Updates go through the controller's update store, while the full list above went through
        // GetStore().
        controller->GetUpdateStore()->LoadData(reply, nullptr);
        benchmark::DoNotOptimize(panel.GetModel()->rowCount());
    }
    // Five new and three deleted alerts would make 502 rows after the first pass, so a count of
    // 500 also shows that the limit is applied to the merged list.
    if (panel.GetModel()->rowCount() != kShown) {
        state.SkipWithError("the panel does not show the limit's rows");
    }
}
BENCHMARK(BM_AlertUpdateMerge)->Unit(benchmark::kMicrosecond);

// Rebuilds all 500 rows in each pass, although an update touches 58 alerts. The ratio therefore
// sets the cost of merging against that of starting over. The records are made ahead of the loop
// and are not timed.
void BM_BareModelRebuildReference(benchmark::State &state)
{
    std::vector<Json::Value> records;
    for (int i = 0; i < kShown; ++i) {
        records.push_back(Alert(i % 2 ? 3 : 0, 100000 - i, kStart - i * 60, false));
    }
    QStandardItemModel model;
    for (auto _ : state) {
        // Frees the rows of the previous pass, so their destruction counts as part of a rebuild.
        model.clear();
        for (const Json::Value &rec : records) {
            auto *item = new QStandardItem();
            item->setData(rec["id"].asInt(), Qt::UserRole);
            item->setData(rec["devType"].asInt(), Qt::UserRole + 1);
            item->setData(rec["crvId"].asInt(), Qt::UserRole + 2);
            item->setData(rec["cameraId"].asInt(), Qt::UserRole + 3);
            item->setData(QString::fromStdString(rec["camera_name"].asString()), Qt::UserRole + 13);
            item->setData(rec["startTime"].asInt(), Qt::UserRole + 17);
            item->setData(rec["stopTime"].asInt(), Qt::UserRole + 18);
            item->setData(rec["archived"].asBool(), Qt::UserRole + 27);
            item->setData(rec["recording"].asBool(), Qt::UserRole + 28);
            item->setData(QString::fromStdString(rec["event_type"].asString()), Qt::UserRole + 41);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModelRebuildReference)->Unit(benchmark::kMicrosecond);

// Paints 200 pictures on the first call and keeps the finished records. Both users fetch them
// before their loops, so painting and compressing stay out of the timing.
const std::vector<Json::Value> &SnapshotRecords()
{
    static const std::vector<Json::Value> records = [] {
        std::vector<Json::Value> list;
        for (int i = 0; i < kSnapshots; ++i) {
            QImage image(640, 360, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient sky(0, 0, 0, 360);
            sky.setColorAt(0, QColor::fromHsv(i * 7 % 360, 90, 230));
            sky.setColorAt(1, QColor::fromHsv(i * 7 % 360, 160, 80));
            painter.fillRect(image.rect(), sky);
            painter.fillRect(QRect(60 + i % 50, 180, 200, 180), QColor(70, 70, 80));
            // Ends painting before the image is saved, so the file gets the finished picture.
            painter.end();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", 80);
            Json::Value rec = Alert(0, i + 1, kStart - i * 60, false);
            rec["snapshot_medium"] = bytes.toBase64().toStdString();
            list.push_back(rec);
        }
        return list;
    }();
    return records;
}

// Fills a fresh item on the stack for each record, without a model or a panel, so that neither row
// insertion nor view updates are measured.
void BM_AlertRowsWithSnapshots(benchmark::State &state)
{
    const std::vector<Json::Value> &records = SnapshotRecords();
    for (auto _ : state) {
        int decorated = 0;
        for (const Json::Value &rec : records) {
            QStandardItem item;
            AlertPanel::SetItemData(&item, rec);
            // Counts the items that received a picture, which makes use of the result of each
            // call.
            decorated += item.data(Qt::DecorationRole).isValid() ? 1 : 0;
        }
        benchmark::DoNotOptimize(decorated);
    }
}
BENCHMARK(BM_AlertRowsWithSnapshots)->Unit(benchmark::kMicrosecond);

// Decodes each picture at its full 640x360 and scales it afterwards, the two-step way that the row
// filling is compared with.
void BM_DecodeScaleReference(benchmark::State &state)
{
    const std::vector<Json::Value> &records = SnapshotRecords();
    for (auto _ : state) {
        int width = 0;
        for (const Json::Value &rec : records) {
            const QByteArray bytes =
                QByteArray::fromBase64(QByteArray::fromStdString(rec["snapshot_medium"].asString()));
            const QImage image = QImage::fromData(bytes, "JPG");
            // The aspect ratio is ignored, so a decoded picture comes out exactly 160 wide and the
            // sum reaches 32000 for 200 of them; a failed decode would add 0.
            width += image.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).width();
        }
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_DecodeScaleReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    // Has to run before the benchmarks, which create the panel and its controller themselves.
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The project's benchmark stands first in each pair, since the ratio is project divided by
    // reference; the strings have to follow any renaming of the functions.
    BenchRatioReporter reporter({{"BM_AlertUpdateMerge", "BM_BareModelRebuildReference"},
                                 {"BM_AlertRowsWithSnapshots", "BM_DecodeScaleReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
