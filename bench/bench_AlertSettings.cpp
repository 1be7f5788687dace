// The per-device alert settings page beside bare Qt and bare jsoncpp doing the same work, on
// 3,000 event entries of 300 devices (240 cameras, 30 I/O modules, 15 tills, 15 analytics
// tasks, ten events each):
//  - rebuilding the table from the entries (sort, group and event rows with their texts, counts,
//    the grouped filter model) and one keyword pass, beside filling a bare QStandardItemModel with
//    the same rows (texts made beforehand) under a QSortFilterProxyModel and one fixed-string
//    filter pass;
//  - the dirty check and the save parameter over those rows, beside building the same JSON
//    straight from the entries.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <json/json.h>

#include <algorithm>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Entries() leans on both numbers: its multiplier 7 shares no factor with 300, and its
// cameraEvents list has ten values. A larger kEvents alone would pad that list with zeros and
// repeat event 0.
constexpr int kDevices = 300;
constexpr int kEvents = 10;
const char kKeyword[] = "gate";

// Splits device numbers by range: 0 to 239 give 1, 240 to 269 give 16, 270 to 284 give 256 and the
// rest 1024. The ranges are fixed and do not follow kDevices.
int DevTypeOf(int device)
{
    return device < 240 ? 1 : device < 270 ? 16 : device < 285 ? 256 : 1024;
}

const Json::Value &Entries()
{
    // Built on the first call and kept for the whole run, so callers can hold iterators into it.
    // The benchmarks first call it before their timed loops.
    static const Json::Value entries = [] {
        const int cameraEvents[kEvents] = {0, 1, 2, 3, 3, 14, 19, 4, 64, 65};
        Json::Value list(Json::arrayValue);
        // The server lists devices in layout order, not by id: the page sorts them.
        for (int d = 0; d < kDevices; ++d) {
            // Steps through the devices 7 apart: 0, 7, ... 294, then 301 % 300 = 1. Each device
            // comes up once because 7 and 300 have no common factor; a step of 5 would give 60
            // devices five times each.
            const int device = (d * 7) % kDevices;
            const int type = DevTypeOf(device);
            for (int e = 0; e < kEvents; ++e) {
                Json::Value entry(Json::objectValue);
                entry["camIdOnHost"] = device + 1;
                entry["devType"] = type;
                entry["camName"] = (type == 16 ? "Gate module " : "Camera ") + std::to_string(device + 1);
                entry["camStatus"] = device % 25 == 0 ? 3 : 1;
                entry["crvId"] = 0;
                entry["deleted"] = false;
                entry["enabled"] = true;
                // Gives each device both states: device 0 has events 0, 3, 6 and 9 checked, device
                // 1 has 2, 5 and 8.
                entry["checked"] = (device + e) % 3 == 0;
                entry["vendor"] = "Korvix";
                if (type == 1) {
                    entry["eventId"] = cameraEvents[e];
                    entry["index"] = e == 4 ? 1 : 0;
                    entry["diName"] = "Door contact";
                    entry["event_name"] = "Crowd count";
                } else if (type == 16) {
                    entry["eventId"] = 3;
                    entry["index"] = e;
                    entry["diName"] = "Input " + std::to_string(e);
                } else if (type == 256) {
                    entry["eventId"] = 18;
                    entry["index"] = e;
                } else {
                    entry["id"] = 5000 + device;
                    entry["eventId"] = 20;
                    // Ten events share eight bits, so e = 8 and e = 9 repeat the values 1 and 2.
                    // One bit can thus end up in both the checked and the unchecked mask of a
                    // device.
                    entry["alertTriggerType"] = 1 << (e % 8);
                }
                list.append(entry);
            }
        }
        return list;
    }();
    return entries;
}

void BM_AlertSettingsRebuild(benchmark::State &state)
{
    LiveviewAlertSettingsWidget page(nullptr);
    page.UpdateCategoryBtn();
    page.SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
    const Json::Value &entries = Entries();
    for (auto _ : state) {
        page.CallbackLoad(true, entries, Json::Value(), nullptr);
        page.SlotSetFilterKeyword(QString::fromLatin1(kKeyword));
        // Clearing the keyword restores the unfiltered state for the next load without counting
        // it. The reference pauses at the same point, so the cost of pausing falls on both.
        state.PauseTiming();
        page.SlotSetFilterKeyword(QString());
        state.ResumeTiming();
    }
    state.counters["rows"] = page.GetModel()->rowCount();
}
BENCHMARK(BM_AlertSettingsRebuild)->Unit(benchmark::kMillisecond);

void BM_BareModelProxyReference(benchmark::State &state)
{
    const Json::Value &entries = Entries();
    // The texts are made once: the reference only fills and filters.
    std::vector<Json::Value> sorted(entries.begin(), entries.end());
    // Stable, so the ten entries of a device, which share one camIdOnHost, keep the order in which
    // Entries() made them.
    std::stable_sort(sorted.begin(), sorted.end(), VTRYJson::Compare("camIdOnHost", true));
    QStringList texts;
    for (const Json::Value &entry : sorted) {
        texts << LiveviewAlertSettingsWidget::EventText(entry);
    }
    QStandardItemModel model(0, 2);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Role 924 is set on event items alone. A group row has no text there, so a non-empty keyword
    // filters it out of this proxy.
    proxy.setFilterRole(924);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        int lastId = -1;
        int lastType = -1;
        int row = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const Json::Value &entry = sorted[i];
            const int type = entry["devType"].asInt();
            const int id = type == 1024 ? entry["id"].asInt() : entry["camIdOnHost"].asInt();
            // A new group starts when either number changes; the starting -1 values make the first
            // entry open one. This needs the entries of a device to be adjacent.
            if (id != lastId || type != lastType) {
                auto *group = new QStandardItem(QString::fromStdString(entry["camName"].asString()) +
                                                QStringLiteral(" []"));
                group->setData(QStringLiteral("%1-%2").arg(type).arg(id), 920);
                group->setData(type, 922);
                // The model takes ownership of the inserted items, so the plain new has no
                // matching delete: removeRows() or the model's destructor frees them.
                model.insertRow(row++, QList<QStandardItem *>{group});
                lastId = id;
                lastType = type;
            }
            auto *event = new QStandardItem;
            event->setData(id, 257);
            event->setData(type, 258);
            event->setData(entry["eventId"].asInt(), 259);
            event->setData(texts.at(int(i)), 924);
            event->setData(entry["checked"].asBool(), 926);
            auto *check = new QStandardItem;
            check->setData(entry["checked"].asBool(), Qt::DisplayRole);
            model.insertRow(row++, QList<QStandardItem *>{event, check});
        }
        proxy.setFilterFixedString(QString::fromLatin1(kKeyword));
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_BareModelProxyReference)->Unit(benchmark::kMillisecond);

void BM_AlertSettingsDirtyAndSave(benchmark::State &state)
{
    LiveviewAlertSettingsWidget page(nullptr);
    page.UpdateCategoryBtn();
    page.CallbackLoad(true, Entries(), Json::Value(), nullptr);
    // The last event row changed: the dirty check walks every row.
    QStandardItemModel *model = page.GetModel();
    const QModelIndex last = model->index(model->rowCount() - 1, 1);
    // Column 1 holds the checked value. The default edit role of setData() and the display role of
    // data() share one value in a standard item, so this flips what was read.
    model->setData(last, !last.data().toBool());
    size_t devices = 0;
    for (auto _ : state) {
        const bool dirty = page.IsDirty();
        const Json::Value param = page.GetSaveParam();
        devices = param["camList"].size() + param["ivaList"].size();
        benchmark::DoNotOptimize(dirty);
    }
    state.counters["devices"] = double(devices);
}
BENCHMARK(BM_AlertSettingsDirtyAndSave)->Unit(benchmark::kMillisecond);

void BM_JsonFromEntriesReference(benchmark::State &state)
{
    std::vector<Json::Value> sorted(Entries().begin(), Entries().end());
    std::stable_sort(sorted.begin(), sorted.end(), VTRYJson::Compare("camIdOnHost", true));
    size_t devices = 0;
    for (auto _ : state) {
        Json::Value camList(Json::arrayValue);
        Json::Value ivaList(Json::arrayValue);
        Json::Value record;
        int lastId = -1;
        int lastType = -1;
        std::string on;
        std::string off;
        // Closes the record of the device being left. It reads lastId, lastType, on and off, so it
        // must run before they change for the next device. The negative lastId makes the call
        // ahead of the first device do nothing.
        auto finish = [&]() {
            if (lastId < 0) {
                return;
            }
            if (lastType == 1024) {
                ivaList.append(record);
            } else {
                record["checkEvents"] = on;
                record["uncheckEvents"] = off;
                camList.append(record);
            }
        };
        for (const Json::Value &entry : sorted) {
            const int type = entry["devType"].asInt();
            const int id = type == 1024 ? entry["id"].asInt() : entry["camIdOnHost"].asInt();
            const bool checked = entry["checked"].asBool();
            if (id != lastId || type != lastType) {
                finish();
                record = Json::Value(Json::objectValue);
                record["id"] = id;
                record["crvId"] = entry["crvId"].asInt();
                record["devType"] = type;
                if (type == 1024) {
                    record["checkedTriggerType"] = 0;
                    record["uncheckedTriggerType"] = 0;
                } else {
                    record["diIdxAryChecked"] = Json::Value(Json::arrayValue);
                    record["diIdxAryUnchecked"] = Json::Value(Json::arrayValue);
                    on.assign(80, '0');
                    off.assign(80, '0');
                }
                lastId = id;
                lastType = type;
            }
            if (type == 1024) {
                const char *key = checked ? "checkedTriggerType" : "uncheckedTriggerType";
                // For device 285 events 0, 3, 6 and 9 are checked: 1 | 8 | 64 | 2 = 75. The other
                // six give 2 | 4 | 16 | 32 | 128 | 1 = 183.
                record[key] = record[key].asInt() | entry["alertTriggerType"].asInt();
                continue;
            }
            const int event = entry["eventId"].asInt();
            // The event number is the position in an 80-character string, so the range test must
            // come before the cast to size_t. For device 0 positions 0, 3, 19 and 65 are set in
            // on, and 1, 2, 3, 4, 14 and 64 in off.
            if (event >= 0 && event < 80) {
                (checked ? on : off)[size_t(event)] = '1';
            }
            // One character cannot tell apart entries that share an event number, so their indexes
            // are listed too. Device 0 has event 3 in both strings, index 0 checked and index 1
            // unchecked; device 240 lists [0, 3, 6, 9] and [1, 2, 4, 5, 7, 8].
            if (event == 3 || event == 19) {
                record[checked ? "diIdxAryChecked" : "diIdxAryUnchecked"].append(entry["index"].asInt());
            }
        }
        // No change of device follows the last one, so its record has to be closed here.
        finish();
        devices = camList.size() + ivaList.size();
        benchmark::DoNotOptimize(camList);
    }
    state.counters["devices"] = double(devices);
}
BENCHMARK(BM_JsonFromEntriesReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("NV-DL8"));
    benchmark::Initialize(&argc, argv);
    // In each pair the project's benchmark comes first and its reference second. The names are
    // plain strings, so renaming a benchmark function needs the same change here.
    BenchRatioReporter reporter({{"BM_AlertSettingsRebuild", "BM_BareModelProxyReference"},
                                 {"BM_AlertSettingsDirtyAndSave", "BM_JsonFromEntriesReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
