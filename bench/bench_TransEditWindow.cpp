// The POS device editor, each step timed to the end of the event-loop steps that follow it
// (counter step_ms: its longest GUI-thread step; a click must answer within 16 ms):
//  - Edit on a device: the editor built with its five tabs, loaded from one device list row,
//    shown and painted; beside a bare QTabWidget with five tabs of the same fields (line edits
//    and combo boxes in grid layouts) filled with the same values, shown and painted; and beside
//    a bare QWidget with one QGridLayout of the same fields filled (the steps run until the
//    editor has built all its pages, so the later pages' turns count too);
//  - a click on each tab of the opened editor in turn, beside the same clicks on the bare
//    QTabWidget;
//  - the compound save built from a loaded editor with a changed name (the device object from
//    the pages, the call's JSON text), beside a bare jsoncpp build of the same array from the
//    same values.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TransEditWindow.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/tab/BorvTabWidget.h"

namespace {

Json::Value Device()
{
    Json::Value device;
    VTRYJson::Parse(R"({"id": 31, "crv_id": 0, "id_on_rec_server": 31, "name": "Till 1", "enable": true, "status": 0,
        "pairedcam_enable": false, "pairedcam_id": 0, "pairedcam_stream": 1, "trans_source": 0, "connector": 0,
        "host": "127.0.0.1", "port": 9100, "baudrate": 9600, "databits": 8, "stopbits": 1, "paritycheck": 0,
        "flowcontrol": 0, "encoding": "UTF-8",
        "pos_parsing_rule": {"begin": {"pattern": "\u0002", "match_type": 1}, "complete": {"pattern": "TOTAL",
            "match_type": 1}, "cancel": {"pattern": "VOID", "match_type": 1}, "text_rule": [{"type": 0,
            "find": "\r\n", "replacement": ""}, {"type": 2, "find": "\u0002", "replacement": ""}]},
        "osd_enable": true, "osd_position": 0, "osd_textalign": 0, "osd_fontsize": 14, "osd_fontstyle": 1,
        "osd_fontcolor": "#00FF00", "osd_bg_color": "#000000", "osd_bg_trans": 40, "osd_keep_seconds": 10,
        "osd_clear_trigger": 0, "osd_clear_trigger_text": "", "omit_segments": "0"})",
                    device);
    return device;
}

QStandardItemModel &Model()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        made->appendRow(TransListPage::CreateStandItem(Device()));
        return made;
    }();
    return *model;
}

// Times click, then the turns of the event loop that follow it: until settled() holds and three
// more.
template <typename Click, typename Settled>
void Answer(Click click, Settled settled, double *longest)
{
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    int idle = 0;
    double wall = 0;
    double total = 0;
    double cpu = 0;
    RunSteps([&idle, &settled] { return settled() && ++idle > 3; }, &wall, &total, &cpu);
    *longest = std::max(*longest, cpu);
}

template <typename Click>
void Answer(Click click, double *longest)
{
    Answer(click, [] { return true; }, longest);
}

// The text fields and choices of the five pages, as many as the editor shows.
const char *const kTextKeys[] = {"name", "host", "port", "osd_fontcolor", "osd_bg_color", "osd_keep_seconds",
                                 "osd_clear_trigger_text", "encoding"};
const char *const kChoiceKeys[] = {"trans_source", "connector",    "baudrate",     "databits",   "stopbits",
                                   "paritycheck",  "flowcontrol",  "pairedcam_id", "osd_position", "osd_fontsize",
                                   "osd_fontstyle", "osd_textalign", "osd_clear_trigger"};

QString Value(const Json::Value &device, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(device, key);
    return value.isString() ? QString::fromStdString(value.asString()) : QString::number(JsonIn(device, key, 0));
}

// Fills a grid with the fields of the keys from index first, step apart.
void FillGrid(QWidget *page, QGridLayout *grid, const Json::Value &device, int first, int step)
{
    int row = 0;
    for (size_t i = size_t(first); i < std::size(kTextKeys); i += size_t(step)) {
        grid->addWidget(new QLabel(QString::fromLatin1(kTextKeys[i]), page), row, 0);
        grid->addWidget(new QLineEdit(Value(device, kTextKeys[i]), page), row++, 1);
    }
    for (size_t i = size_t(first); i < std::size(kChoiceKeys); i += size_t(step)) {
        grid->addWidget(new QLabel(QString::fromLatin1(kChoiceKeys[i]), page), row, 0);
        auto *box = new QComboBox(page);
        for (int entry = 0; entry < 8; ++entry)
            box->addItem(QString::number(entry), entry);
        box->setCurrentIndex(box->findData(JsonIn(device, kChoiceKeys[i], 0)));
        grid->addWidget(box, row++, 1);
    }
}

void BM_EditorOpen(benchmark::State &state)
{
    double longest = 0;
    for (auto _ : state) {
        TransEditWindow *window = nullptr;
        Answer(
            [&] {
                window = new TransEditWindow(nullptr);
                window->InitItem(Model().index(0, 0));
                window->resize(850, 620);
                window->show();
            },
            [&window] { return window->GetUnbuiltPageCount() == 0; }, &longest);
        if (window->GetTabs()->count() != 5)
            state.SkipWithError("the tabs are not there");
        state.PauseTiming();
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

void BM_BareTabsOpen(benchmark::State &state)
{
    const Json::Value device = Device();
    double longest = 0;
    for (auto _ : state) {
        QTabWidget *tabs = nullptr;
        Answer(
            [&] {
                tabs = new QTabWidget;
                for (int tab = 0; tab < 5; ++tab) {
                    auto *page = new QWidget;
                    FillGrid(page, new QGridLayout(page), device, tab, 5);
                    tabs->addTab(page, QString::number(tab));
                }
                tabs->resize(850, 620);
                tabs->show();
            },
            &longest);
        state.PauseTiming();
        delete tabs;
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareTabsOpen)->Unit(benchmark::kMillisecond);

void BM_BareGridOpen(benchmark::State &state)
{
    const Json::Value device = Device();
    double longest = 0;
    for (auto _ : state) {
        QWidget *page = nullptr;
        Answer(
            [&] {
                page = new QWidget;
                FillGrid(page, new QGridLayout(page), device, 0, 1);
                page->resize(850, 620);
                page->show();
            },
            &longest);
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareGridOpen)->Unit(benchmark::kMillisecond);

QTabWidget *BareTabs()
{
    auto *tabs = new QTabWidget;
    const Json::Value device = Device();
    for (int tab = 0; tab < 5; ++tab) {
        auto *page = new QWidget;
        FillGrid(page, new QGridLayout(page), device, tab, 5);
        tabs->addTab(page, QString::number(tab));
    }
    tabs->resize(850, 620);
    return tabs;
}

// Chooses each tab after the first in turn, then the first again, each click timed with its turns.
template <typename Tabs, typename Choose>
void ClickTabs(benchmark::State &state, Tabs *tabs, Choose choose)
{
    double longest = 0;
    for (auto _ : state) {
        for (int tab = 1; tab <= tabs->count(); ++tab)
            Answer([&] { choose(tab % tabs->count()); }, &longest);
    }
    state.counters["step_ms"] = longest;
}

void BM_EditorTabClicks(benchmark::State &state)
{
    auto *window = new TransEditWindow(nullptr);
    window->InitItem(Model().index(0, 0));
    window->resize(850, 620);
    window->show();
    double ignored = 0;
    Answer([] {}, [window] { return window->GetUnbuiltPageCount() == 0; }, &ignored);
    BorvTabWidget *tabs = window->GetTabs();
    ClickTabs(state, tabs, [tabs](int tab) { tabs->SetCurrentWidget(tabs->widget(tab)); });
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_EditorTabClicks)->Unit(benchmark::kMillisecond);

void BM_BareTabClicks(benchmark::State &state)
{
    QTabWidget *tabs = BareTabs();
    tabs->show();
    double ignored = 0;
    Answer([] {}, &ignored);
    ClickTabs(state, tabs, [tabs](int tab) { tabs->setCurrentIndex(tab); });
    delete tabs;
}
BENCHMARK(BM_BareTabClicks)->Unit(benchmark::kMillisecond);

TransEditWindow &Changed()
{
    static TransEditWindow *window = [] {
        auto *made = new TransEditWindow(nullptr);
        made->InitItem(Model().index(0, 0));
        made->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Till 1 front"));
        return made;
    }();
    return *window;
}

void BM_CompoundSaveBuild(benchmark::State &state)
{
    TransEditWindow &window = Changed();
    size_t calls = 0;
    for (auto _ : state) {
        const Json::Value params = window.BuildSaveParams();
        calls = params["compound"].size();
        benchmark::DoNotOptimize(params);
    }
    if (calls != 1)
        state.SkipWithError("the device save is not there");
}
BENCHMARK(BM_CompoundSaveBuild)->Unit(benchmark::kMicrosecond);

void BM_BareCompoundBuild(benchmark::State &state)
{
    const Json::Value device = Device();
    for (auto _ : state) {
        Json::Value object(Json::objectValue);
        for (const std::string &key : device.getMemberNames())
            object[key] = device[key];
        Json::Value params(Json::objectValue);
        params["stop_when_error"] = false;
        params["mode"] = "sequential";
        Json::Value call(Json::objectValue);
        call["api"] = "BORV.Vantory.Transactions.Device";
        call["method"] = "Save";
        call["version"] = 1;
        call["objectJson"] = VTRYJson::Write(object, true);
        call["actFromHost"] = false;
        params["compound"].append(call);
        benchmark::DoNotOptimize(params);
    }
}
BENCHMARK(BM_BareCompoundBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_EditorOpen", "BM_BareTabsOpen"},
                                 {"BM_EditorOpen", "BM_BareGridOpen"},
                                 {"BM_EditorTabClicks", "BM_BareTabClicks"},
                                 {"BM_CompoundSaveBuild", "BM_BareCompoundBuild"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
