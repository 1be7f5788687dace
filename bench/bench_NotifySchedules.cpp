// The notification schedules beside bare Qt and jsoncpp doing the same work:
//  - the schedule editor filtering a 2,000-camera list reply by each event type's key
//    (LoadCamIomListBack: filter, owner, application checks, device rows and map), beside a bare
//    jsoncpp loop selecting the same cameras into a list of names;
//  - the batch wizard's camera page built from a profile of 2,000 cameras on 16 servers with
//    every "all" row then ticked (its cameras ticked and hidden), beside a bare
//    QStandardItemModel under a QSortFilterProxyModel with the same fill and hiding.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/notification/NotifyCameraPage.h"
#include "apps/notification/NotifySettingsEditSchedule.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvTable.h"

namespace {

// Builds two fixed JSON inputs in memory and times the project's widgets against bare library code
// reading the same input. CameraReply feeds the schedule editor and its reference loop, and
// Profile feeds the camera page and its bare model. The benchmark argument of the first pair is an
// index into kTypes and kKeys. main sets up Qt, the test environment and the global store before a
// benchmark runs, then gives the reporter the pairs by benchmark name.
constexpr int kCameras = 2000;
constexpr int kServers = 16;
// Camera events and the member their cameras must have set ("" none).
const int kTypes[] = {3, 7, 10, 11, 12, 13};
// Runs parallel to kTypes: type 10 at index 2 goes with ADCap. An entry added to one array needs
// its partner in the other, a wider DenseRange on both benchmarks and another pair in main.
const char *const kKeys[] = {"", "DINum", "ADCap", "TDCap", "PDCap", "application"};

const Json::Value &CameraReply()
{
    // Built on the first call and then shared, so repeated calls in the timed loops cost only a
    // reference.
    static const Json::Value reply = [] {
        Json::Value cameras(Json::arrayValue);
        for (int i = 0; i < kCameras; ++i) {
            Json::Value camera(Json::objectValue);
            camera["id"] = i + 1;
            camera["name"] = "Camera " + std::to_string(i + 1);
            camera["ownerCrvId"] = 0;
            // The moduli fix how many of the 2,000 cameras carry each member: DINum 1,000, ADCap
            // 667, TDCap 500, PDCap 400 and application 334.
            camera["DINum"] = i % 2;
            camera["ADCap"] = i % 3 == 0 ? 1 : 0;
            camera["TDCap"] = i % 4 == 0 ? 1 : 0;
            camera["PDCap"] = i % 5 == 0 ? 1 : 0;
            // Set on half of the cameras with PDCap: index 10 has both members, index 5 has PDCap
            // alone.
            camera["PDDepend"] = i % 10 == 0 ? 1 : 0;
            if (i % 6 == 0) {
                camera["application"] = true;
                Json::Value app(Json::objectValue);
                app["idx"] = 2;
                app["vendor"] = "AXIS";
                app["application"] = "Line crossing";
                app["asEvent"] = true;
                // The member does not exist yet; append turns the null value into an array.
                // Cameras outside this branch have no AppList at all.
                camera["AppList"].append(app);
            }
            cameras.append(camera);
        }
        Json::Value value(Json::objectValue);
        value["cameras"] = cameras;
        value["total"] = kCameras;
        return value;
    }();
    return reply;
}

NotifySettingsEvent CameraEvent(int type)
{
    NotifySettingsEvent event(NS_CATEGORY_VNT);
    event.group = QStringLiteral("2");
    event.name = QString::number(type);
    return event;
}

void BM_ScheduleCameraFilter(benchmark::State &state)
{
    NotifySettingsEditSchedule editor(CameraEvent(kTypes[state.range(0)]));
    // The editor lives on the stack, so closing it must not delete it.
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    Json::Value params(Json::objectValue);
    params["start"] = 0;
    for (auto _ : state) {
        {
            // Each pass starts from an empty box. The blocker keeps the clearing from reaching
            // connected slots, and its scope ends before the load so that the load's own signals
            // go out.
            const QSignalBlocker blocker(editor.GetDeviceBox());
            editor.GetDeviceBox()->clear();
        }
        editor.LoadCamIomListBack(true, CameraReply(), params, nullptr);
    }
    state.counters["cameras"] = editor.GetDeviceBox()->count();
}
BENCHMARK(BM_ScheduleCameraFilter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_BareJsonFilterReference(benchmark::State &state)
{
    const std::string key = kKeys[state.range(0)];
    QStringList names;
    for (auto _ : state) {
        names.clear();
        for (const Json::Value &camera : CameraReply()["cameras"]) {
            // An empty key keeps all 2,000 cameras. PDCap also demands that PDDepend is zero,
            // which leaves 200 of its 400 cameras; application demands the flag and the AppList
            // member together.
            if (!key.empty()) {
                if (key == "application") {
                    if (!camera.get("application", false).asBool() || !camera.isMember("AppList")) {
                        continue;
                    }
                } else if (camera.get(key, 0).asInt() == 0 ||
                           (key == "PDCap" && camera.get("PDDepend", 0).asInt() != 0)) {
                    continue;
                }
            }
            names << QString::fromStdString(camera["name"].asString());
        }
    }
    state.counters["cameras"] = names.size();
}
BENCHMARK(BM_BareJsonFilterReference)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

const Json::Value &Profile()
{
    // The 16 rows of type 2 come first, one per server, then the cameras dealt out in turn by i %
    // kServers, which gives each server exactly 125.
    static const Json::Value list = [] {
        Json::Value cameras(Json::arrayValue);
        for (int server = 0; server < kServers; ++server) {
            Json::Value all(Json::objectValue);
            all["type"] = 2;
            all["groupingId"] = server;
            cameras.append(all);
        }
        for (int i = 0; i < kCameras; ++i) {
            Json::Value camera(Json::objectValue);
            camera["type"] = 0;
            camera["objId"] = i + 1;
            camera["objName"] = "Camera " + std::to_string(i + 1);
            camera["groupingId"] = i % kServers;
            camera["status"] = i % 7 == 0 ? 3 : 1;
            cameras.append(camera);
        }
        return cameras;
    }();
    return list;
}

void BM_BatchCameraPage(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        // A new page each pass, because ticking changes its rows; its construction and destruction
        // are therefore part of the measured time.
        NotifyCameraPage page;
        page.GetTable()->setUpdatesEnabled(false);
        page.UpdateCamData(Profile());
        for (int k = 0; k < page.GetRecords().size(); ++k) {
            if (page.GetRecords().at(k).type == 2) {
                // k counts records, not table rows, so RowOfRecord translates it before the index
                // in column 1 is made.
                const QModelIndex all = page.GetModel()->index(page.RowOfRecord(k), 1);
                // The value is written first and the slot then called directly, since no real
                // click happens here to do either.
                page.GetModel()->setData(all, true);
                page.SlotCheckBoxClicked(all);
            }
        }
        rows = page.GetModel()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BatchCameraPage)->Unit(benchmark::kMillisecond);

void BM_BareProxyPageReference(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        QStandardItemModel model(0, 2);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QTableView view;
        view.setModel(&proxy);
        view.setUpdatesEnabled(false);
        // Indexed by groupingId, which must stay below kServers. The type 2 elements have no
        // objId, which reads as 0, so each list holds 126 ids and the model ends with 16 + 2,016 =
        // 2,032 rows.
        QVector<QList<int>> members(kServers);
        for (const Json::Value &element : Profile()) {
            members[element["groupingId"].asInt()] << element["objId"].asInt();
        }
        for (int server = 0; server < kServers; ++server) {
            model.appendRow(new QStandardItem(QStringLiteral("Server %1").arg(server)));
            for (int id : members[server]) {
                auto *check = new QStandardItem;
                check->setData(false, Qt::DisplayRole);
                model.appendRow({new QStandardItem(QStringLiteral("Camera %1").arg(id)), check});
            }
        }
        for (int row = 0; row < model.rowCount(); ++row) {
            // Server rows were appended with a single item, so column 1 is null there and they
            // stay visible and unticked.
            if (model.item(row, 1)) {
                model.item(row, 1)->setData(true, Qt::DisplayRole);
                // The view counts rows in the proxy's order, so the source row has to be mapped
                // before it is hidden.
                view.setRowHidden(proxy.mapFromSource(model.index(row, 0)).row(), true);
            }
        }
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareProxyPageReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin; with offscreen
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The names must match the registered ones exactly, with the DenseRange argument after the
    // slash.
    BenchRatioReporter reporter({{"BM_ScheduleCameraFilter/0", "BM_BareJsonFilterReference/0"},
                                 {"BM_ScheduleCameraFilter/1", "BM_BareJsonFilterReference/1"},
                                 {"BM_ScheduleCameraFilter/2", "BM_BareJsonFilterReference/2"},
                                 {"BM_ScheduleCameraFilter/3", "BM_BareJsonFilterReference/3"},
                                 {"BM_ScheduleCameraFilter/4", "BM_BareJsonFilterReference/4"},
                                 {"BM_ScheduleCameraFilter/5", "BM_BareJsonFilterReference/5"},
                                 {"BM_BatchCameraPage", "BM_BareProxyPageReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
