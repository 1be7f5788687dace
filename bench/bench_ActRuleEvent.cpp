// The event page of the rule editor, without a server (the page manager's caches filled as its
// replies file them):
//  - one event field set stepped through every source and each of its events with 16 chosen
//    cameras (capability filtering and the item rows), beside bare QComboBox refills with the
//    same lists;
//  - a five-event rule imported into the event page (the editor's set-up and closing left out),
//    beside five bare grids of QComboBoxes filled with the same items.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QWidget>

#include <json/json.h>

#include <memory>

#include "BenchRatioReporter.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "apps/actionrule/ActRuleMultiSelectField.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"

namespace {

// The first event of kRule spells the ids 1 to 16 out by hand, so a change here has to be made
// there too.
constexpr int kCameras = 16;
const int kSources[] = {0, 7, 1, 3, 2, 8, 4, 9, 13};

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Builds the camera reply that Fixture files. Each camera has the same number as id and as
// camIdOnRecServer, 1 to 16, so the ids from AllCameras and the keys given to GetCamCap name the
// same cameras.
Json::Value Cameras()
{
    Json::Value data(Json::objectValue);
    for (int n = 1; n <= kCameras; ++n) {
        Json::Value cam = Parse(R"({"ownerCrvId": 0, "DINum": 2, "multiDI": true, "TDCap": 1, "ADCap": 1, "PDCap": 1,
            "PDDepend": 0, "application": true, "deviceType": 128,
            "AppList": [{"vendor": "AXIS", "idx": 0, "application": "VMD"},
                        {"vendor": "Acme", "idx": 2, "application": "Loitering", "asEvent": true},
                        {"vendor": "Acme", "idx": 3, "application": "Crowd", "asEvent": true}]})");
        cam["id"] = n;
        cam["camIdOnRecServer"] = n;
        cam["name"] = "Camera " + std::to_string(n);
        // Every fourth camera lacks audio: the filtering has work on every camera.
        cam["ADCap"] = n % 4 == 0 ? 0 : 1;
        data["cameras"].append(cam);
    }
    return data;
}

// The parent is declared before the manager that takes its address, so it is built first and
// destroyed last.
struct Fixture
{
    QWidget parent;
    ActRulePageMgr mgr{&parent, Json::Value(Json::arrayValue), QString()};

    // Hands the manager its five replies directly, each under the same holder of id 0, the host.
    // The ids matter to kRule: its second event names IO module 8 and its third door 4.
    Fixture()
    {
        const QSharedPointer<Destructible> host(new IdHolder(0));
        mgr.CamListBack(true, Cameras(), Json::Value(), host);
        mgr.IOModuleBack(true, Parse(R"({"modules": [{"id": 8, "name": "Barrier IO", "owner_crv_id": 0,
            "id_on_rec_server": 8, "io_list": [{"idx": 0, "io_type": 3, "name": "A"}, {"idx": 1, "io_type": 3, "name": "B"}]}]})"),
                         Json::Value(), host);
        mgr.AcsCtrlerBack(true, Parse(R"({"total": 1, "data": [{"id": 61, "name": "Main controller"}]})"), Json::Value(),
                          host);
        mgr.DoorBack(true, Parse(R"([{"id": 3, "name": "Front door"}, {"id": 4, "name": "Back door"}])"), Json::Value(),
                     host);
        mgr.AcsRuleBack(true, Parse(R"({"data": [{"id": 4, "name": "Staff hours"}]})"), Json::Value(), host);
    }
};

QList<int> AllCameras()
{
    QList<int> ids;
    for (int n = 1; n <= kCameras; ++n) {
        ids << n;
    }
    return ids;
}

// The set is declared after the fixture and so is destroyed before it, while the parent and the
// manager it was given still exist. Both are built once, outside the timed loop.
void BM_FieldSetEverySourceAndEvent(benchmark::State &state)
{
    Fixture f;
    EventFieldSet set(&f.parent, &f.mgr, 1);
    set.ResetContent();
    for (auto _ : state) {
        for (int source : kSources) {
            // Selected by the source's number, not by row, so the order of the combo's rows does
            // not matter. findData gives -1 for a source that is not listed, and that clears the
            // selection.
            set.GetCmbSource()->setCurrentIndex(set.GetCmbSource()->findData(source));
            if (source == 0) {
                set.GetCamField()->SetMode(AllCameras());
                set.SlotUpdateDeviceDepend();
            }
            for (int i = 0; i < set.GetCmbEvent()->count(); ++i) {
                set.GetCmbEvent()->setCurrentIndex(i);
            }
        }
        benchmark::DoNotOptimize(set.Export());
        // No event loop runs here, so the events posted during the round are delivered by hand and
        // counted in its time.
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_FieldSetEverySourceAndEvent)->Unit(benchmark::kMillisecond);

// The same refills by hand: for every source its device and event lists into bare combos, and
// per event the item list.
void BM_BareComboRefillsReference(benchmark::State &state)
{
    Fixture f;
    QWidget holder;
    QComboBox device(&holder);
    QComboBox event(&holder);
    QComboBox item(&holder);
    QComboBox trig(&holder);
    trig.addItem(QStringLiteral("One time"), 0);
    trig.addItem(QStringLiteral("Constant"), 1);
    for (auto _ : state) {
        for (int source : kSources) {
            device.clear();
            if (source == 7) {
                device.addItem(QStringLiteral("Barrier IO"), 8);
            } else if (source == 2) {
                device.addItem(QStringLiteral("Front door"), 3);
                device.addItem(QStringLiteral("Back door"), 4);
            }
            // The event list comes from the project's own function, and building it is part of
            // this side's time too.
            const EventFieldSet::Items events = EventFieldSet::SourceEvents(source, false, false, false);
            event.clear();
            for (const auto &pair : events) {
                event.addItem(pair.first, pair.second);
            }
            for (int i = 0; i < event.count(); ++i) {
                event.setCurrentIndex(i);
                item.clear();
                item.addItem(QStringLiteral("All"), -1);
                // For source 0 each event costs sixteen capability lookups, one per camera, and
                // gives the item list a second row; for the other sources the list holds only All.
                if (source == 0) {
                    for (int cam = 1; cam <= kCameras; ++cam) {
                        Json::Value cap;
                        f.mgr.GetCamCap(0, cam, cap);
                        benchmark::DoNotOptimize(cap);
                    }
                    item.addItem(QStringLiteral("Loitering"), 3);
                }
                trig.setCurrentIndex(i % 2);
            }
        }
        benchmark::DoNotOptimize(event.count());
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_BareComboRefillsReference)->Unit(benchmark::kMillisecond);

// One event for each of five sources. The first takes its cameras from the list in evtDevIds, the
// next two name one device in evtDevId, and the last two name none.
const char kRule[] = R"({"multiEvtSetting": 1, "evtMinIntvl": 30, "events": [
    {"evtSrc": 0, "evtDevIds": "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "evtId": 6, "evtItem": 1, "evtTrig": 1},
    {"evtSrc": 7, "evtDevId": 8, "evtId": 18, "evtItem": -1, "evtTrig": 0},
    {"evtSrc": 2, "evtDevId": 4, "evtId": 9, "evtItem": 4},
    {"evtSrc": 1, "evtId": -1, "evtItem": 3},
    {"evtSrc": 4, "evtId": 20}]})";

// Each round starts from a new manager, so no page or field set is carried over from the round
// before. The rule is parsed once, ahead of the loop.
void BM_EventPageImportFive(benchmark::State &state)
{
    const Json::Value rule = Parse(kRule);
    for (auto _ : state) {
        // The editor's set-up (its device lists) and its closing are clicks of their own.
        state.PauseTiming();
        auto f = std::make_unique<Fixture>();
        state.ResumeTiming();
        // The page is reached through the manager and is not to be used after the fixture is reset
        // below. Fetching it, Init and Import are all inside the timed stretch.
        EventPage *page = f->mgr.GetEventPage();
        page->Init();
        page->Import(rule);
        benchmark::DoNotOptimize(page->GetEventFieldSetCount());
        // The frame's posted events (layout requests, deferred deletes) are the frame's work.
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        f.reset();
        // Flushes what the teardown posted while the clock is stopped, so it is not charged to the
        // next round.
        QCoreApplication::sendPostedEvents();
        // The clock must be running when the loop body ends, since the library stops it itself
        // after the last round.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventPageImportFive)->Unit(benchmark::kMillisecond);

// Five grids of nine bare combos each, filled with the items the page shows.
void BM_BareGridsReference(benchmark::State &state)
{
    const Json::Value rule = Parse(kRule);
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fixture>();
        state.ResumeTiming();
        // Owns the whole tree: the panels are its children, and the combos and the grid belong to
        // their panel, so one reset frees all 45 combos.
        auto page = std::make_unique<QWidget>();
        for (int set = 0; set < 5; ++set) {
            auto *panel = new QWidget(page.get());
            auto *grid = new QGridLayout(panel);
            const int source = JsonIn(rule["events"][set], "evtSrc", 0);
            for (int row = 0; row < 9; ++row) {
                auto *combo = new QComboBox(panel);
                // Row 3 takes the source's events. Row 2 takes the sixteen cameras for source 0
                // alone, which for this rule means the first panel. The other seven rows hold
                // empty combos.
                const EventFieldSet::Items items =
                    row == 3 ? EventFieldSet::SourceEvents(source, false, false, false) : EventFieldSet::Items{};
                for (const auto &pair : items) {
                    combo->addItem(pair.first, pair.second);
                }
                if (row == 2 && source == 0) {
                    for (int cam = 1; cam <= kCameras; ++cam) {
                        combo->addItem(QStringLiteral("Camera %1").arg(cam), cam);
                    }
                }
                grid->addWidget(combo, row, 2);
            }
        }
        benchmark::DoNotOptimize(page.get());
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        page.reset();
        f.reset();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareGridsReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv(false)) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // No server is there to report these statuses, so they are set by hand before the first page
    // is built.
    for (int service : {5, 7, 9, 16}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(service), true);
    }
    benchmark::Initialize(&argc, argv);
    // In each pair the project's benchmark comes first and its reference second. The names repeat
    // those registered above, so a renamed function has to be renamed here too.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_FieldSetEverySourceAndEvent", "BM_BareComboRefillsReference"},
        {"BM_EventPageImportFive", "BM_BareGridsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
