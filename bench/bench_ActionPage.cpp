// The action pages of the rule editor, on warm caches (40 host cameras with presets and
// patrols, audio patterns, 8 I/O modules with their ports, 10 doors; the door, speaker and
// I/O-module add-ons on), offscreen:
//  - ActionPage::Import of a five-action rule (camera preset move, webhook POST, IFTTT,
//    notification with a snapshot camera, Vantory audio), every dependent update and re-fit
//    included, beside five bare QWidget grids of QComboBoxes and QLineEdits filled with the
//    same lists and texts, the rows shown and hidden alike, each grid re-fitted;
//  - one action field set cycling its source through every offered code, beside refilling the
//    same bare combo boxes (source, device, action, output, unit, repeat) with the same items.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <json/json.h>

#include <vector>

#include "BenchRatioReporter.h"
#include "apps/actionrule/ActRuleActCodes.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/ActionPage.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"

namespace {

// Times a page import and a source cycle in the project's rule editor, and pairs each with plain
// Qt widgets holding similar lists. main creates the manager, hands it ready-made replies through
// FillCaches and parses the rule before the benchmarks start. The benchmarks reach that state
// through g_parent, g_mgr and g_rule, so the three have to be set before RunSpecifiedBenchmarks is
// called. The camera, module and door counts feed both the caches and the reference lists, so
// changing one keeps the two sides equally long.
constexpr int kCameras = 40;
constexpr int kModules = 8;
constexpr int kDoors = 10;
// Even rows get a combo box and odd rows a line edit, so 29 rows give 15 combo boxes and 14 edits.
// BareGrid::Load addresses combos[0] to combos[14], so a smaller value would index past the
// vector's end.
constexpr int kRows = 29;
// g_parent and g_mgr point to objects on main's stack and own nothing.
QWidget *g_parent = nullptr;
ActRulePageMgr *g_mgr = nullptr;
Json::Value g_rule;

// Returns the value itself, so that a JSON literal can stand directly in an assignment or an
// argument.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Plays the server's part: each list is built as a reply and passed straight to the manager's
// completion method with true as first argument. Names and ids have to agree with CameraItems,
// NumberedItems and the lists in BareGrid::Load, or the two sides would no longer show the same
// entries.
void FillCaches()
{
    Json::Value cams(Json::objectValue);
    for (int n = 1; n <= kCameras; ++n) {
        Json::Value cam(Json::objectValue);
        cam["id"] = n;
        cam["name"] = "Camera " + std::to_string(n);
        cam["presetNum"] = 2;
        cam["autoPan"] = 1;
        // True for even ids and false for odd ones, so the list mixes both kinds of camera.
        cam["objTrack"] = n % 2 == 0;
        cam["audioOut"] = true;
        cam["DONum"] = 1;
        cam["deviceType"] = 1;
        // The first append turns the still null member into an array, so it needs no set-up;
        // io_list and modules below grow the same way.
        cams["cameras"].append(cam);
        Json::Value presets(Json::objectValue);
        presets["cameraId"] = n;
        presets["presets"] = Parse(R"([{"name": "Door", "position": 1}, {"name": "Desk", "position": 2}])");
        g_mgr->PresetBack(true, presets, Json::Value(), {});
        Json::Value patrols(Json::objectValue);
        // The camera's id is called camId in this reply but cameraId in the preset reply above;
        // the two keys are not interchangeable.
        patrols["camId"] = n;
        patrols["patrol"] = Parse(R"([{"name": "Round", "id": 1}])");
        g_mgr->PatrolBack(true, patrols, Json::Value(), {});
    }
    g_mgr->CamListBack(true, cams, Json::Value(), {});
    Json::Value modules(Json::objectValue);
    for (int n = 1; n <= kModules; ++n) {
        Json::Value module(Json::objectValue);
        module["id"] = n;
        module["name"] = "I/O " + std::to_string(n);
        module["owner_crv_id"] = 0;
        module["DONum"] = 2;
        // Ports 0 and 2 become inputs with io_type 3, ports 1 and 3 outputs with io_type 1. The
        // two outputs agree with the DONum of 2 set above.
        for (int port = 0; port < 4; ++port) {
            Json::Value entry(Json::objectValue);
            entry["idx"] = port;
            entry["name"] = (port % 2 ? "Output " : "Input ") + std::to_string(port);
            entry["io_type"] = port % 2 ? 1 : 3;
            module["io_list"].append(entry);
        }
        modules["modules"].append(module);
    }
    g_mgr->IOModuleBack(true, modules, Json::Value(), {});
    Json::Value doors(Json::arrayValue);
    for (int n = 1; n <= kDoors; ++n) {
        Json::Value door(Json::objectValue);
        door["id"] = n;
        door["name"] = "Door " + std::to_string(n);
        doors.append(door);
    }
    g_mgr->DoorBack(true, doors, Json::Value(), {});
    g_mgr->LocalAdoPatternBack(true, Parse(R"({"audioPattern": [{"id": 1, "name": "Bell", "length": 2},
        {"id": 2, "name": "Siren", "length": 4}, {"id": 3, "name": "Chime", "length": 1}]})"),
                               Json::Value(), {});
}

QList<QPair<QString, int>> CameraItems()
{
    QList<QPair<QString, int>> items;
    for (int n = 1; n <= kCameras; ++n) {
        items.append({QStringLiteral("Camera %1").arg(n), n});
    }
    return items;
}

// The count is put in by a second arg() call on the result of the first, so a prefix must not
// itself contain a marker such as %2.
QList<QPair<QString, int>> NumberedItems(const char *prefix, int count)
{
    QList<QPair<QString, int>> items;
    for (int n = 1; n <= count; ++n) {
        items.append({QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(n), n});
    }
    return items;
}

// Replaces the whole list and selects by item data, not by position. Signals of the combo box stay
// blocked until the function returns, so the cost of slots connected to it is not part of the
// reference.
void Fill(QComboBox *combo, const QList<QPair<QString, int>> &items, int select)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto &item : items) {
        combo->addItem(item.first, item.second);
    }
    // findData gives -1 when no entry carries the value, which leaves the box without a selection.
    // With the outputs 2 and 4 and a select of 0, for example, nothing is current; an empty list
    // ends the same way.
    combo->setCurrentIndex(combo->findData(select));
}

// A bare grid of the field set's size: labels, combo boxes and line edits.
struct BareGrid
{
    // The parent given to the constructor owns this widget, and the widget owns the labels, combo
    // boxes and edits. The vectors hold plain pointers, so a BareGrid can be copied or moved when
    // a vector grows without touching the widgets.
    QWidget *widget = nullptr;
    std::vector<QLabel *> labels;
    std::vector<QComboBox *> combos;
    std::vector<QLineEdit *> edits;

    // Combo box k ends up in row 2k and edit k in row 2k + 1; Load relies on this creation order
    // when it indexes the vectors. Column 1 stays empty.
    explicit BareGrid(QWidget *parent)
    {
        widget = new QWidget(parent);
        auto *grid = new QGridLayout(widget);
        for (int row = 0; row < kRows; ++row) {
            labels.push_back(new QLabel(QStringLiteral("Row %1:").arg(row), widget));
            grid->addWidget(labels.back(), row, 0);
            if (row % 2 == 0) {
                combos.push_back(new QComboBox(widget));
                grid->addWidget(combos.back(), row, 2);
            } else {
                edits.push_back(new QLineEdit(widget));
                grid->addWidget(edits.back(), row, 2);
            }
        }
    }

    // The same lists and texts one imported action puts into a field set.
    void Load(int variant)
    {
        const QList<QPair<QString, int>> sources = {
            {"Camera", 0}, {"Webhook", 1}, {"Vantory", 4}, {"IFTTT", 12}};
        Fill(combos[0], sources, 0);
        Fill(combos[1], {{"Local Host", 0}}, 0);
        // The variants 0 to 4 select cameras 1 to 5, so the five grids differ in their selection.
        Fill(combos[2], CameraItems(), 1 + variant);
        // The action, intercom and time unit lists come from the project's own tables, so building
        // them is part of the reference time too.
        Fill(combos[3], ActRuleActCodes::ActionItems(ActRuleActCodes::ActionList(0, 0, false)), 5);
        Fill(combos[4], {{"Door", 1}, {"Desk", 2}}, 2);
        Fill(combos[5], {{"Round", 1}}, 1);
        Fill(combos[6], {{"Bell", 1}, {"Siren", 2}, {"Chime", 3}}, 1);
        Fill(combos[7], ActRuleActCodes::IntercomItems(0), 1);
        Fill(combos[8], ActRuleActCodes::TimeUnitItems(true), 2);
        QList<QPair<QString, int>> times;
        for (int n = 1; n <= 10; ++n) {
            times.append({QString::number(n), n});
        }
        Fill(combos[9], times, 2);
        Fill(combos[10], {{"Door", 1}, {"Desk", 2}, {"None", -2}}, -2);
        Fill(combos[11], {{"Auto", 0}, {"GET", 1}, {"POST", 2}, {"PUT", 3}}, 2);
        Fill(combos[12],
             {{"application/x-www-form-urlencoded", 0}, {"application/json", 1}, {"text/plain", 2}}, 1);
        Fill(combos[13], {{"Disable", 2}, {"Enable", 1}}, 1);
        Fill(combos[14], CameraItems(), 2);
        for (size_t i = 0; i < edits.size(); ++i) {
            edits[i]->setText(QStringLiteral("value %1").arg(i));
        }
        for (int row = 0; row < kRows; ++row) {
            // Hides every third label, shifted by the variant: variant 0 hides rows 0, 3 up to 27,
            // variant 1 rows 2, 5 up to 26.
            labels[row]->setVisible((row + variant) % 3 != 0);
        }
        // Has the grid work out its size hint again after the changes, so that the re-fit is
        // counted in the reference as well.
        widget->adjustSize();
    }
};

// The page belongs to the manager. One import runs ahead of the loop, so the timed imports replace
// the content of a page that has already taken in this rule, and first-time work stays out of the
// measurement.
void BM_ActionPageImport(benchmark::State &state)
{
    ActionPage *page = g_mgr->GetActionPage();
    page->Init();
    page->Import(g_rule);
    for (auto _ : state) {
        page->Import(g_rule);
        benchmark::DoNotOptimize(page->GetFieldSetCount());
    }
}
BENCHMARK(BM_ActionPageImport)->Unit(benchmark::kMillisecond);

void BM_BareGridsReference(benchmark::State &state)
{
    // Owns the widgets of the five grids, one for each action of the rule, and deletes them when
    // the benchmark returns.
    QWidget holder;
    std::vector<BareGrid> grids;
    for (int i = 0; i < 5; ++i) {
        grids.emplace_back(&holder);
    }
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            grids[size_t(i)].Load(i);
        }
        benchmark::DoNotOptimize(grids.front().widget);
    }
}
BENCHMARK(BM_BareGridsReference)->Unit(benchmark::kMillisecond);

// The codes are read from the source box itself, so the cycle follows whatever the add-ons
// switched on in main offer. They are copied first, which keeps the loop independent of the box
// while its selection changes.
void BM_FieldSetSourceCycle(benchmark::State &state)
{
    ActionFieldSet fieldSet(g_parent, g_mgr, 1);
    fieldSet.ResetContent();
    BorvComboBox *sources = fieldSet.GetCombo(ActionFieldSet::ROW_SRC);
    QList<int> codes;
    for (int i = 0; i < sources->count(); ++i) {
        codes << sources->itemData(i).toInt();
    }
    for (auto _ : state) {
        for (int code : codes) {
            sources->SelectByData(code, -1);
        }
        // Runs once per pass, after the last code, not once per code.
        benchmark::DoNotOptimize(fieldSet.Export());
    }
    // Tells how many sources a pass went through, to be held against the eight entries of
    // sourceItems in the reference.
    state.counters["codes"] = codes.size();
}
BENCHMARK(BM_FieldSetSourceCycle)->Unit(benchmark::kMillisecond);

void BM_BareComboRefillReference(benchmark::State &state)
{
    // Has to be declared before the combo boxes: they are then destroyed first and leave their
    // parent. In the other order the holder would delete objects that live on the stack.
    QWidget holder;
    QComboBox source(&holder), device(&holder), action(&holder), output(&holder), unit(&holder), times(&holder);
    QList<QPair<QString, int>> repeat;
    for (int n = 1; n <= 10; ++n) {
        repeat.append({QString::number(n), n});
    }
    const QList<QPair<QString, int>> sourceItems = {{"Camera", 0},     {"Webhook", 1}, {"Door", 2},
                                                    {"Vantory", 4},    {"I/O Module", 7}, {"Speaker", 9},
                                                    {"Speaker group", 10}, {"IFTTT", 12}};
    // The data is the port index plus one: ports 1 and 3 of a module from FillCaches appear as 2
    // and 4.
    const QList<QPair<QString, int>> outputs = {{"Output 1", 2}, {"Output 3", 4}};
    for (auto _ : state) {
        for (const auto &src : sourceItems) {
            Fill(&source, sourceItems, src.second);
            // Sources 0, 2 and 7 get 40 cameras, 10 doors or 8 modules; the others get an empty
            // list, so Fill clears the device box and leaves it without a selection.
            const QList<QPair<QString, int>> devices = src.second == 0   ? CameraItems()
                                                       : src.second == 2 ? NumberedItems("Door", kDoors)
                                                       : src.second == 7 ? NumberedItems("I/O", kModules)
                                                                         : QList<QPair<QString, int>>();
            Fill(&device, devices, 1);
            Fill(&action, ActRuleActCodes::ActionItems(ActRuleActCodes::ActionList(src.second, 0, false)), 0);
            Fill(&output, src.second == 7 ? outputs : QList<QPair<QString, int>>(), 0);
            Fill(&unit, ActRuleActCodes::TimeUnitItems(src.second == 0), 1);
            Fill(&times, repeat, 1);
        }
        benchmark::DoNotOptimize(source.currentIndex());
    }
}
BENCHMARK(BM_BareComboRefillReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    QWidget parent;
    g_parent = &parent;
    // Switched on before the manager and any field set exist, so that they find the add-ons on
    // from the start.
    for (int service : {5, 9, 16}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(service), true);
    }
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    g_mgr = &mgr;
    FillCaches();
    // The device ids 7 and 9 lie within the 40 cameras of FillCaches, and the item ids 1 and 2
    // exist there as well. Changing the caches means checking these references.
    g_rule = Parse(R"({"actions": [
        {"actSrc": 0, "actDevId": 7, "actId": 5, "actItem": {"id": 2}, "actRetItem": {"id": 1}, "actTimeUnit": 2,
         "actTimeDur": 3, "actDevEnable": true},
        {"actSrc": 1, "actId": -1, "extUrl": "http://10.1.2.3/cgi?on=1", "userName": "admin", "password": "pw",
         "webhookReqMethod": 2, "httpContentType": 1, "httpBody": "{}", "actTimes": 2, "actTimeUnit": 1, "actTimeDur": 10},
        {"actSrc": 12, "actId": -2, "iftttKey": "k", "iftttEvent": "e", "param1": "a", "param2": "b", "param3": "c",
         "actTimes": 3, "actTimeUnit": 1, "actTimeDur": 30},
        {"actSrc": 4, "actId": 22, "actDevId": 9},
        {"actSrc": 4, "actId": 11, "actItem": {"id": 2}, "actTimes": 2, "actTimeUnit": 2, "actTimeDur": 1}]})");
    benchmark::Initialize(&argc, argv);
    // Each pair names the project's benchmark first and its reference second. The strings have to
    // match the registered function names, so renaming a benchmark means changing it here too.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ActionPageImport", "BM_BareGridsReference"},
        {"BM_FieldSetSourceCycle", "BM_BareComboRefillReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_mgr = nullptr;
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
