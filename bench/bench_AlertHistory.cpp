// The alert history's work beside bare jsoncpp and Qt doing the same:
//  - a load completion of 500 history records with 320x180 JPEG snapshots (the reply text
//    parsed, taken by the controller's store and turned into the page's rows with their
//    pictures), beside jsoncpp parsing the same text and filling a bare QStandardItemModel with
//    the same texts and decoded pictures;
//  - the filter's request parameters for a source of 300 device rows (150 cameras, 100 input
//    ports of 50 of them, 50 I/O modules), beside building the same JSON from a plain list.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

#include <json/json.h>

#include <cmath>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/alert/AlertController.h"
#include "apps/alert/LiveviewAlertHistoryFilter.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/FilterCamList.h"

namespace {

// Times how an alert history takes in a reply of 500 records and how its filter writes the
// parameters for 300 device rows, each beside a bare counterpart. ReplyText builds one text that
// both load benchmarks parse, and Rows gives both parameter benchmarks the same devices. The
// project's side is driven without a server: a load is started and aborted, then the prepared
// reply goes straight into the store. After its loop, each project benchmark compares the row
// count with the expected one and reports an error if they differ.
constexpr int kRecords = 500;
// Start of the newest record in seconds; record i starts i minutes earlier, so the last of the 500
// lies 499 minutes back.
constexpr int kStart = 1704096000;
// Camera ids run from 1 to 150, those with ports from 151 to 200, and modules from 1000 to 1049.
// BM_FilterParams300 tells the groups apart by these ranges, so the two camera counts together
// must stay below 1000.
constexpr int kCameras = 150;
constexpr int kPortCameras = 50;
constexpr int kModules = 50;

// Paints a gradient with a box, compresses it as JPEG and returns it as base64 text, the form in
// which a record carries its picture. The seed shifts the hue by 7 degrees per step and moves the
// box, so different seeds give different data.
std::string SnapshotText(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv(seed * 7 % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv(seed * 7 % 360, 160, 80));
    // Covers the whole image, which is needed because a new QImage starts with undefined pixels.
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(30 + seed % 50, 90, 100, 90), QColor(70, 70, 80));
    // Painting has to be finished before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes.toBase64().toStdString();
}

// The text is built on the first call and kept for the rest of the run. Both users fetch it ahead
// of their loops, so painting and writing it are never timed.
const std::string &ReplyText()
{
    static const std::string text = [] {
        std::vector<std::string> snapshots;
        // Sixteen pictures serve the 500 records in turn, so record 16 carries the same one as
        // record 0. This keeps the set-up short, while the reference still decodes one picture per
        // record.
        for (int i = 0; i < 16; ++i) {
            snapshots.push_back(SnapshotText(i));
        }
        Json::Value reply(Json::objectValue);
        // The assignment returns the member inside reply, so appending to history fills the reply
        // directly.
        Json::Value &history = reply["history"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < kRecords; ++i) {
            Json::Value rec(Json::objectValue);
            // Ids fall from 100000 to 99501 along with the start times, so the records stand
            // newest first.
            rec["id"] = 100000 - i;
            rec["devType"] = 1;
            rec["crvId"] = 0;
            rec["cameraId"] = i % 12 + 1;
            rec["camera_name"] = "Camera of the north building";
            rec["event_type"] = "10000000000000100000";
            rec["startTime"] = kStart - i * 60;
            rec["stopTime"] = kStart - i * 60 + 30;
            rec["eventSize"] = 12.5;
            rec["archived"] = i % 7 == 0;
            rec["recording"] = false;
            rec["blViewed"] = i % 3 == 0;
            rec["update_time"] = i;
            rec["reason"] = 1;
            rec["folder"] = "/volume1/surveillance/Lobby";
            rec["audio_format"] = "AAC";
            rec["closing"] = false;
            rec["resoW"] = 1280;
            rec["resoH"] = 720;
            rec["frameCount"] = 300;
            rec["video_type"] = 1;
            rec["mountId"] = 0;
            rec["name"] = "alert.mp4";
            rec["blFileDel"] = false;
            rec["sub_type"] = 0;
            rec["snapshot_medium"] = snapshots[std::size_t(i) % snapshots.size()];
            history.append(rec);
        }
        reply["total"] = kRecords;
        reply["auInfo"]["timestamp"] = 1;
        // An empty array, not a missing member: the reply has its full shape but deletes nothing.
        reply["auInfo"]["deleteByRecordId"]["data"] = Json::Value(Json::arrayValue);
        return VTRYJson::Write(reply, true);
    }();
    return text;
}

void BM_HistoryLoadCompletion(benchmark::State &state)
{
    LiveviewAlertHistoryWidget history(nullptr);
    // The request of a list grown to 500 rows; its reply is handed over below, without a server.
    AlertController *controller = history.GetController();
    Json::Value limit(Json::objectValue);
    limit["limit"] = kRecords;
    controller->Load(false, limit);
    // Drops the request that Load has just started, so that no answer or failure of its own can
    // come in between the replies handed over below.
    controller->GetStore()->AbortWebapi();
    const std::string &text = ReplyText();
    for (auto _ : state) {
        // Created anew in each pass, so parsing the text and freeing the tree are both timed, as
        // in the reference.
        Json::Value reply;
        VTRYJson::Parse(text, reply);
        controller->GetStore()->LoadData(reply, nullptr);
        benchmark::DoNotOptimize(history.GetModel()->rowCount());
    }
    // Guards the result: if the model dropped or doubled records, the time would stand for a
    // different amount of work, so the run is marked as failed.
    if (history.GetModel()->rowCount() != kRecords) {
        state.SkipWithError("the history does not show the reply's rows");
    }
}
BENCHMARK(BM_HistoryLoadCompletion)->Unit(benchmark::kMillisecond);

void BM_BareHistoryModelReference(benchmark::State &state)
{
    const std::string &text = ReplyText();
    QStandardItemModel model;
    for (auto _ : state) {
        Json::Value reply;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(text.data(), text.data() + text.size(), &reply, nullptr);
        // Deletes the items of the previous pass, so tearing down 500 rows is part of the measured
        // time from the second pass on.
        model.clear();
        for (const Json::Value &rec : reply["history"]) {
            auto *item = new QStandardItem();
            // Decoded at its full 320x180 for each record, with no cache for the pictures that
            // repeat.
            const QImage image = QImage::fromData(
                QByteArray::fromBase64(QByteArray::fromStdString(rec["snapshot_medium"].asString())), "JPG");
            item->setData(QPixmap::fromImage(image), Qt::DecorationRole);
            // The role offsets just have to differ from one another here, since nothing in this
            // benchmark reads the values back.
            item->setData(rec["id"].asInt(), Qt::UserRole);
            item->setData(rec["devType"].asInt(), Qt::UserRole + 1);
            item->setData(rec["crvId"].asInt(), Qt::UserRole + 2);
            item->setData(rec["cameraId"].asInt(), Qt::UserRole + 3);
            item->setData(QString::fromStdString(rec["camera_name"].asString()), Qt::UserRole + 13);
            item->setData(rec["startTime"].asInt(), Qt::UserRole + 17);
            item->setData(rec["stopTime"].asInt(), Qt::UserRole + 18);
            item->setData(rec["archived"].asBool(), Qt::UserRole + 27);
            item->setData(rec["recording"].asBool(), Qt::UserRole + 28);
            item->setData(rec["blViewed"].asBool(), Qt::UserRole + 38);
            item->setData(QString::fromStdString(rec["event_type"].asString()), Qt::UserRole + 41);
            // The model takes ownership of the item, and clear() or the model's destructor frees
            // it.
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareHistoryModelReference)->Unit(benchmark::kMillisecond);

// One device row of the filter: id, type, port (-1 the device).
struct DeviceRow
{
    int id;
    int type;
    int port;
};

// Yields 150 cameras, then two port rows for each of 50 more cameras, then 50 modules: 150 + 100 +
// 50 = 300. The two rows of a camera must stay next to each other, because BM_PlainParamsReference
// compares a row only with the last port camera it saw.
std::vector<DeviceRow> Rows()
{
    std::vector<DeviceRow> rows;
    for (int i = 0; i < kCameras; ++i) {
        rows.push_back({i + 1, 1, -1});
    }
    for (int i = 0; i < kPortCameras; ++i) {
        rows.push_back({kCameras + i + 1, 1, 0});
        rows.push_back({kCameras + i + 1, 1, 2});
    }
    for (int i = 0; i < kModules; ++i) {
        rows.push_back({1000 + i, 16, -1});
    }
    return rows;
}

// Turns the rows into the filter's source data, sets the ticks once and then times only
// GetFilterParams, so each pass works on the same selection.
void BM_FilterParams300(benchmark::State &state)
{
    QWidget parent;
    LiveviewAlertHistoryFilter filter(&parent);
    BorvSrcInfo source(QStringLiteral("Host"));
    source.kind = BorvSrcInfo::KIND_HOST;
    source.id = 0;
    for (const DeviceRow &row : Rows()) {
        // Id and port both go into the name, so the two port rows of one camera stay
        // distinguishable.
        BorvDevInfo dev(QStringLiteral("Device %1 %2").arg(row.id).arg(row.port));
        dev.id = row.id;
        dev.crvId = 0;
        dev.portIdx = row.port;
        (row.type == 16 ? source.ioModules : source.cameras) << dev;
    }
    filter.SetSourceData({source});
    filter.Reset();
    // The whole cameras with ports left unticked, so that their ports are sent.
    QStandardItemModel *model = filter.GetDeviceList()->GetItemModel();
    filter.GetFilterCheckbox(filter.GetDeviceList())->setChecked(true);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex check = model->index(row, 0);
        if (check.data(LiveviewAlertHistoryFilter::ROW_ROLE_ID).toInt() > kCameras &&
            check.data(LiveviewAlertHistoryFilter::ROW_ROLE_ID).toInt() < 1000 &&
            check.data(LiveviewAlertHistoryFilter::ROW_ROLE_PORT).toInt() < 0) {
            model->setData(check, false, Qt::DisplayRole);
        }
    }
    for (auto _ : state) {
        const Json::Value params = filter.GetFilterParams();
        // params is const, so looking up the key reads it and cannot insert a missing member.
        benchmark::DoNotOptimize(params["deviceList"].size());
    }
    if (model->rowCount() != int(Rows().size())) {
        state.SkipWithError("the filter does not hold the device rows");
    }
}
BENCHMARK(BM_FilterParams300)->Unit(benchmark::kMicrosecond);

// Builds the device and port lists straight from the rows. Each port row also adds a device entry,
// so the 300 rows give 300 devices, while the 100 port rows fold into 50 port entries.
void BM_PlainParamsReference(benchmark::State &state)
{
    const std::vector<DeviceRow> rows = Rows();
    for (auto _ : state) {
        Json::Value params(Json::objectValue);
        // Both references stay valid side by side, because jsoncpp keeps object members in a map
        // and adding one does not move another.
        Json::Value &devices = params["deviceList"] = Json::Value(Json::arrayValue);
        Json::Value &ports = params["emapDIList"] = Json::Value(Json::arrayValue);
        // No row has the id -1, so the first port row takes the branch that appends, and ports is
        // never empty when its last entry is looked up.
        int lastPortCamera = -1;
        for (const DeviceRow &row : rows) {
            if (row.type == 1 && row.port < 0 && row.id > kCameras) {
                continue;
            }
            Json::Value device(Json::objectValue);
            device["deviceType"] = row.type;
            device["idOnHost"] = row.id;
            devices.append(device);
            if (row.port >= 0) {
                if (row.id == lastPortCamera) {
                    Json::Value &held = ports[ports.size() - 1];
                    // Ports are collected as bits by adding powers of two. Ports 0 and 2 of a
                    // camera give 1 + 4 = 5. This holds as long as a port appears once per camera;
                    // a repeated one would carry into the next bit.
                    held["portIdx"] = Json::Int64(std::llround(held["portIdx"].asDouble() + std::ldexp(1.0, row.port)));
                } else {
                    Json::Value entry(Json::objectValue);
                    entry["idOnHost"] = row.id;
                    entry["devType"] = 1;
                    entry["idOnRec"] = 0;
                    entry["crvId"] = 0;
                    entry["portIdx"] = std::ldexp(1.0, row.port);
                    ports.append(entry);
                    lastPortCamera = row.id;
                }
            }
        }
        benchmark::DoNotOptimize(params["deviceList"].size());
    }
}
BENCHMARK(BM_PlainParamsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    // The widgets are created inside the benchmarks, so the store is set up before any of those
    // run.
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // In each pair the project's benchmark comes first, and both strings must equal the names of
    // the registered functions.
    BenchRatioReporter reporter({{"BM_HistoryLoadCompletion", "BM_BareHistoryModelReference"},
                                 {"BM_FilterParams300", "BM_PlainParamsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
