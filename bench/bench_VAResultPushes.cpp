// Pushed detection results applied to the results tab beside bare Qt doing the same work: a burst
// of 1,000 push messages, each changing one result of the shown 50-row page (the lock flag and
// the remark), applied by VAHistoryTab in place (the visibility test against the filter and the
// entry, the row looked up by its unique id, the row refilled), beside a QStandardItemModel whose
// rows, found through a QHash by id, get the same record's members set as roles.
// Then the tab's clicks on a server holding 10,000 results (the simulator's size switch), in the
// running app window: a page change, a category click, a row's selection, a lock (and unlock)
// of the selected row and the delete question, each until its work is done and painted, with the
// longest GUI-thread step on the way (what the next click waits for; in time and in CPU time),
// beside a bare QListView whose QStandardItemModel is refilled with a page of 50 rows of the same
// texts and thumbnails to its paint.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QListView>
#include <QPixmap>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>

#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "core/DpiInfo.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/analytics/VATaskData.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

constexpr int kRows = 50;
constexpr int kPushes = 1000;

Json::Value Result(int i, int round)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = 1000 - i;
    rec["crvId"] = 0;
    rec["taskId"] = i % 7 + 1;
    rec["cameraId"] = 1;
    rec["taskName"] = "Task at the north gate";
    rec["analyze_type"] = i % 3 == 0 ? 1 : 8;
    rec["startTime"] = 1704196000 - i * 600;
    rec["stopTime"] = 1704196000 - i * 600 + 30;
    rec["event_size_bytes"] = Json::Int64(3) * 1048576;
    rec["archived"] = round % 2 == 1;
    rec["systemLabel"] = i % 16;
    rec["comment"] = round % 2 ? "Courier at the gate" : "";
    return rec;
}

// The burst: push i changes result i % 50.
const std::vector<Json::Value> &Burst()
{
    static const std::vector<Json::Value> pushes = [] {
        std::vector<Json::Value> out;
        for (int n = 0; n < kPushes; ++n) {
            Json::Value message(Json::objectValue);
            message["reload"] = false;
            message["event"] = Json::Value(Json::arrayValue);
            message["event"].append(Result(n % kRows, n / kRows + 1));
            out.push_back(message);
        }
        return out;
    }();
    return pushes;
}

void BM_ResultPushesApplied(benchmark::State &state)
{
    // The app window's task cache names the results' tasks: the filter's task list holds them.
    BorvAppWindow host(APP_VIDEO_ANALYTICS, 0);
    auto *tasks = new VATaskData(&host, 0);
    Json::Value list(Json::objectValue);
    for (int id = 1; id <= 7; ++id) {
        Json::Value task(Json::objectValue);
        task["id"] = id;
        task["name"] = "Task " + std::to_string(id);
        list["task"].append(task);
    }
    tasks->RefreshBack(true, list, Json::Value(), {});
    host.SetStore(QStringLiteral("TaskList"), tasks);
    auto *tab = new VAHistoryTab(&host);
    tab->Activate();
    RecordPtrList records;
    for (int i = 0; i < kRows; ++i) {
        auto record = QSharedPointer<Record>::create();
        record->data = Result(i, 0);
        records << record;
    }
    tab->SlotRecLoad(nullptr, records);
    // The first push locks the first row: the burst goes the whole way, not past the filter.
    tab->UpdateWebSocketData(WS_CMD_IVA_RECORDING_UPDATE, Burst().front());
    if (tab->GetModel()->rowCount() != kRows || !tab->GetModel()->index(0, 0).data(341).toBool()) {
        state.SkipWithError("the page did not load or the push did not reach it");
        return;
    }
    for (auto _ : state) {
        for (const Json::Value &message : Burst()) {
            tab->UpdateWebSocketData(WS_CMD_IVA_RECORDING_UPDATE, message);
        }
    }
    if (tab->GetModel()->rowCount() != kRows) {
        state.SkipWithError("the page changed shape");
    }
}
BENCHMARK(BM_ResultPushesApplied)->Unit(benchmark::kMillisecond);

void BM_ResultPushesBareReference(benchmark::State &state)
{
    QStandardItemModel model;
    QHash<int, QStandardItem *> byId;
    for (int i = 0; i < kRows; ++i) {
        auto *item = new QStandardItem;
        byId.insert(1000 - i, item);
        model.appendRow(item);
    }
    for (auto _ : state) {
        for (const Json::Value &message : Burst()) {
            for (const Json::Value &record : message["event"]) {
                QStandardItem *item = byId.value(record["id"].asInt(), nullptr);
                if (!item) {
                    continue;
                }
                int role = Qt::UserRole;
                for (const std::string &name : record.getMemberNames()) {
                    const Json::Value &value = record[name];
                    item->setData(value.isString() ? QVariant(QString::fromStdString(value.asString()))
                                                   : QVariant(qlonglong(value.asInt64())),
                                  role++);
                }
            }
        }
    }
}
BENCHMARK(BM_ResultPushesBareReference)->Unit(benchmark::kMillisecond);

// The clicks on a 10,000-result server: the app window, opened once on the signed-in simulator.
constexpr int kServerResults = 10000;
VideoAnalyticsAppWidget *g_window = nullptr;

VAHistoryTab *Results()
{
    return g_window->GetHistoryTab();
}

bool Settled()
{
    return !g_window->IsMasking() && Results()->GetPendingRequest() == 0;
}

// What one click cost: its own step and the longest of the steps until `done`, then a further
// 150 ms of the event loop (the silent reloads and pushes a click starts belong to it).
template <typename Click, typename Done>
bool MeasureClick(Click click, Done done, LongestStep *longest)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    click();
    longest->ms = timer.nsecsElapsed() / 1e6;
    longest->cpuMs = ThreadCpuMs() - cpuStart;
    double stepMs = 0;
    double totalMs = 0;
    double stepCpuMs = 0;
    const bool ok = RunSteps(done, &stepMs, &totalMs, &stepCpuMs);
    longest->ms = std::max(longest->ms, stepMs);
    longest->cpuMs = std::max(longest->cpuMs, stepCpuMs);
    QElapsedTimer after;
    after.start();
    RunSteps([&after]() { return after.elapsed() >= 150; }, &stepMs, &totalMs, &stepCpuMs);
    longest->ms = std::max(longest->ms, stepMs);
    longest->cpuMs = std::max(longest->cpuMs, stepCpuMs);
    return ok;
}

QModelIndex RowOf(int id)
{
    QAbstractItemModel *model = Results()->GetModel();
    return model->match(model->index(0, 0), 332, id, 1, Qt::MatchExactly).value(0);
}

// Clicks where the row is drawn; the point clicked.
QPoint ClickRow(int row)
{
    BorvMultiSelectResizableListView *list = Results()->GetListView();
    const QPoint point = list->visualRect(Results()->GetModel()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return point;
}

// The row alone selected, else an invalid index.
QModelIndex SelectedRow()
{
    const QModelIndexList rows = Results()->GetListView()->selectionModel()->selectedIndexes();
    return rows.size() == 1 ? rows.front() : QModelIndex();
}

// The selection cleared (a click on this list adds a row to it), its events run.
void ClearSelection()
{
    Results()->GetListView()->selectionModel()->clearSelection();
    QElapsedTimer settle;
    settle.start();
    double ignored = 0;
    RunSteps([&settle]() { return settle.elapsed() >= 50; }, &ignored, &ignored);
}

// A row alone selected before a measured click, its events run.
void SelectRow(int row)
{
    ClearSelection();
    ClickRow(row);
    QElapsedTimer settle;
    settle.start();
    double ignored = 0;
    RunSteps([&settle]() { return settle.elapsed() >= 50 && Settled(); }, &ignored, &ignored);
}

// The top-level day entries of the category tree.
QList<QTreeWidgetItem *> DayEntries()
{
    QList<QTreeWidgetItem *> days;
    BorvCategoryTreeWidget *tree = Results()->GetCategory()->GetTreeWidget();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString().contains(QLatin1Char('/'))) {
            days << item;
        }
    }
    return days;
}

enum Click { kPageChange, kCategoryClick, kSelection, kLock, kDeleteQuestion };
const char *const kClickNames[] = {"page", "category", "selection", "lock", "delete"};

void BM_ResultClick(benchmark::State &state)
{
    const int kind = int(state.range(0));
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    int turn = 0;
    BorvCategoryPageBar *bar = Results()->GetCategoryPage()->GetPageBar();
    QWidget *viewport = Results()->GetListView()->viewport();
    for (auto _ : state) {
        LongestStep longest;
        FirstPaintFilter painted;
        viewport->installEventFilter(&painted);
        bool ok = false;
        const int loads = Results()->GetPageLoadCount();
        switch (kind) {
            case kPageChange: {
                const PAGEBAR_BUTTON button = bar->GetCurrentPage() == 0 ? PAGEBAR_BTN_NEXT : PAGEBAR_BTN_PREV;
                ok = MeasureClick([bar, button]() { bar->GetButton(button)->click(); },
                                  [&]() { return Results()->GetPageLoadCount() > loads && Settled() && painted.painted; },
                                  &longest);
                break;
            }
            case kCategoryClick: {
                const QList<QTreeWidgetItem *> days = DayEntries();
                BorvCategoryTreeWidget *tree = Results()->GetCategory()->GetTreeWidget();
                QTreeWidgetItem *day = days.value(turn % std::max(1, int(days.size())));
                if (!day) {
                    break;
                }
                const QRect rect = tree->visualItemRect(day);
                ok = MeasureClick(
                    [tree, rect]() { QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center()); },
                    [&]() { return Results()->GetPageLoadCount() > loads && Settled() && painted.painted; }, &longest);
                break;
            }
            case kSelection: {
                const int row = turn % 2 ? 5 : 2;
                ClearSelection();
                painted.painted = false;
                // The row under the point clicked (the list may lay its rows out again first).
                QPoint point;
                ok = MeasureClick([row, &point]() { point = ClickRow(row); },
                                  [&]() {
                                      return SelectedRow().isValid() &&
                                             SelectedRow() == Results()->GetListView()->indexAt(point) &&
                                             painted.painted;
                                  },
                                  &longest);
                break;
            }
            case kLock: {
                SelectRow(1);
                const int id = SelectedRow().data(332).toInt();
                const bool locked = RowOf(id).data(341).toBool();
                QWidget *control = Results()->GetControl(locked ? QStringLiteral("unlockSelected")
                                                                : QStringLiteral("lockSelected"));
                auto *button = qobject_cast<QAbstractButton *>(control);
                if (!button || !button->isEnabled()) {
                    break;
                }
                ok = MeasureClick([button]() { button->click(); },
                                  [&]() { return RowOf(id).data(341).toBool() != locked && Settled(); }, &longest);
                break;
            }
            default: {
                // An unlocked row: the delete question, answered No.
                int row = 0;
                while (row < 10 && Results()->GetModel()->index(row, 0).data(341).toBool()) {
                    ++row;
                }
                SelectRow(row);
                auto *button = qobject_cast<QAbstractButton *>(Results()->GetControl(QStringLiteral("deleteSelected")));
                if (!button || !button->isEnabled()) {
                    break;
                }
                ok = MeasureClick([button]() { button->click(); },
                                  [&]() { return Results()->GetDeleteBox() && Results()->GetDeleteBox()->isVisible(); },
                                  &longest);
                if (Results()->GetDeleteBox()) {
                    emit Results()->GetDeleteBox()->SigNoClicked();
                }
                break;
            }
        }
        viewport->removeEventFilter(&painted);
        failures += ok ? 0 : 1;
        steps.push_back(longest.ms);
        cpuSteps.push_back(longest.cpuMs);
        state.SetIterationTime(longest.ms / 1000);
        ++turn;
    }
    state.counters["failures"] = failures;
    state.counters["worst_step_ms"] = *std::max_element(steps.begin(), steps.end());
    const std::string name = kClickNames[kind];
    BenchRatioReporter::SetFigure("click/" + name, BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("click/" + name + "Cpu", BenchRatioReporter::Median(cpuSteps));
}

// The reference: a bare list refilled with a page of 50 rows of the same texts and thumbnails,
// to its paint.
void BM_BarePageReference(benchmark::State &state)
{
    QStandardItemModel model;
    QListView view;
    view.setModel(&model);
    view.setIconSize(QSize(96, 54));
    view.resize(900, 600);
    view.show();
    QPixmap thumbnail(96, 54);
    thumbnail.fill(Qt::darkGray);
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;
    int turn = 0;
    for (auto _ : state) {
        LongestStep longest;
        FirstPaintFilter painted;
        view.viewport()->installEventFilter(&painted);
        const bool ok = MeasureClick(
            [&]() {
                model.removeRows(0, model.rowCount());
                for (int i = 0; i < kRows; ++i) {
                    const Json::Value rec = Result(i + turn * kRows, turn);
                    auto *item = new QStandardItem(
                        thumbnail, QStringLiteral("%1  %2\n%3")
                                       .arg(QString::fromStdString(rec["taskName"].asString()))
                                       .arg(rec["startTime"].asInt())
                                       .arg(QString::fromStdString(rec["comment"].asString())));
                    item->setData(rec["id"].asInt(), 332);
                    item->setData(rec["archived"].asBool(), 341);
                    model.appendRow(item);
                }
            },
            [&painted]() { return painted.painted; }, &longest);
        view.viewport()->removeEventFilter(&painted);
        failures += ok ? 0 : 1;
        steps.push_back(longest.ms);
        cpuSteps.push_back(longest.cpuMs);
        state.SetIterationTime(longest.ms / 1000);
        ++turn;
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("click/bare", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure("click/bareCpu", BenchRatioReporter::Median(cpuSteps));
}

}  // namespace

BENCHMARK(BM_ResultClick)->DenseRange(kPageChange, kDeleteQuestion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BarePageReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

namespace {

// Signs in to the simulator holding kServerResults results and opens the app window on its
// Detection Results tab; false when any of it fails.
bool OpenResultsWindow(SimServer &sim, FakeMainDialog &dialog)
{
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16}, {"IOModule", 17}, {"Archiving", 48}};
        return types.value(name, -1);
    };
    Json::Value unpaired;
    unpaired["paired"] = false;
    sim.Control("POST", QStringLiteral("/__sim/taskbar/cms"), unpaired);
    Json::Value size;
    size["count"] = kServerResults;
    if (!sim.Control("POST", QStringLiteral("/__sim/va_recordings/size"), size)["success"].asBool()) {
        std::fprintf(stderr, "the simulator's results were not made\n");
        return false;
    }
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    if (!SimSignIn::SignInWithStores(sim, QStringLiteral("admin"))) {
        std::fprintf(stderr, "the sign-in failed\n");
        return false;
    }
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    g_window = qobject_cast<VideoAnalyticsAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(dialog.GetScreen(0), APP_VIDEO_ANALYTICS, 0, nullptr));
    if (!g_window) {
        std::fprintf(stderr, "no analytics app\n");
        return false;
    }
    g_window->Show(nullptr);
    double ignored = 0;
    RunSteps([]() { return !g_window->IsMasking(); }, &ignored, &ignored);
    g_window->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
    if (!RunSteps([]() { return Results()->GetPageLoadCount() > 0 && Settled() && !DayEntries().isEmpty(); },
                  &ignored, &ignored) ||
        Results()->GetCategory()->GetTotalCount() < kServerResults) {
        std::fprintf(stderr, "the results did not load (%d)\n", Results()->GetCategory()->GetTotalCount());
        return false;
    }
    std::printf("results tab: %d results, %d rows loaded, %d day entries\n", Results()->GetCategory()->GetTotalCount(),
                Results()->GetSourceModel()->rowCount(), int(DayEntries().size()));
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    {
        FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
        if (!OpenResultsWindow(sim, dialog)) {
            return 1;
        }
        benchmark::Initialize(&argc, argv);
        BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
            {"BM_ResultPushesApplied", "BM_ResultPushesBareReference"}});
        reporter.AddFigureRatios(
            "The results tab's clicks on a 10,000-result server: longest GUI-thread step (medians of 10)", "ms",
            {{"page change / bare page refill", "click/page", "click/bare"},
             {"category click / bare page refill", "click/category", "click/bare"},
             {"selection / bare page refill", "click/selection", "click/bare"},
             {"lock / bare page refill", "click/lock", "click/bare"},
             {"delete question / bare page refill", "click/delete", "click/bare"},
             {"page change, CPU time", "click/pageCpu", "click/bareCpu"},
             {"category click, CPU time", "click/categoryCpu", "click/bareCpu"},
             {"selection, CPU time", "click/selectionCpu", "click/bareCpu"},
             {"lock, CPU time", "click/lockCpu", "click/bareCpu"},
             {"delete question, CPU time", "click/deleteCpu", "click/bareCpu"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        g_window->close();
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
    }
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}
