// The lists an operator fills to thousands, at 10,000 records (`--records <n>` for another size),
// against the simulator (signed in as an administrator), through the window manager:
//  - the camera groups: the app opened to the first paint of its group list with rows (10,000
//    made groups after the fixture's), and a click on the group that holds the 10,000 made
//    cameras to the first paint of its members' list with rows; the loaded list loaded again to
//    its first rows, and the window closed;
//  - the e-map list: the app opened to the first paint of its list with rows (the server holds
//    10,000 made maps; the list reads its bound of them);
//  - the recording list: the Search click (the filter's OK with a recording mode applied) to the
//    first paint of the list with rows after its reply (10,000 recordings and more on the host);
//  - the analytics results: the results tab shown to the first paint of its list with rows
//    (10,000 made results of the host's tasks), and its page bar's refresh to the first paint
//    of the rows it asked;
// each with the longest GUI-thread step on the way and of the whole load (until the window has
// been quiet for 300 ms), and, on the loaded list, a sort (where the list has one) and a
// selection of all rows (Ctrl+A), each until quiet. Beside them a bare window that asks for the
// camera list itself (10,000 cameras) and lists its names, timed to its first paint with rows,
// and the same bare list sorted and wholly selected. Runs on the offscreen platform; each pair's
// ratio (ours / bare) is printed at the end.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSimApps.h"
#include "BenchSignedInMain.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/cameragroup/CameraGroupApp.h"
#include "apps/emap/EmapListWidget.h"
#include "apps/emap/EmapWidget.h"
#include "apps/recording/RecFilter.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecModeSelectField.h"
#include "apps/recording/RecWidget.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VATaskTab.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

FakeMainDialog *g_dialog = nullptr;
constexpr double kSettleMs = 300;

// Steps of the event loop until none has done anything for kSettleMs; the longest of them and
// the CPU time of all.
LongestStep RunUntilSettled()
{
    return RunUntilQuiet(kSettleMs, 20000);
}

// Notes a paint of `view` (or of a widget in it) while `ready` holds and the view shows rows:
// visible, drawing and holding rows at the paint.
class ViewPaintFilter : public QObject
{
public:
    QAbstractItemView *view = nullptr;
    std::function<bool()> ready;
    bool painted = false;

    static bool Shows(QAbstractItemView *view)
    {
        return view && view->isVisible() && view->updatesEnabled() && view->model() &&
               view->model()->rowCount() > 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && view && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == view || view->isAncestorOf(widget)) && Shows(view) && (!ready || ready()))
                painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Round
{
    // From the click to the first paint of the list's rows after a reply.
    double ms = 0;
    // The thread's CPU time on the way.
    double workMs = 0;
    LongestStep onTheWay;
    // The longest step until quiet, the way included.
    LongestStep whole;
    bool timedOut = false;
};

// `click` runs in the first timed step and returns the view whose rows are timed (`viewLater`
// finds it when the click has not made it yet). The rounds run until a paint of the view while
// it shows rows (and, with `ready` given, while `ready` holds: a view that held rows before the
// click shows its new ones). A window made by the click has rows only once its load is in.
Round TimeToRows(const std::function<QAbstractItemView *()> &click,
                 const std::function<QAbstractItemView *()> &viewLater = nullptr,
                 const std::function<bool()> &ready = nullptr)
{
    Round round;
    ViewPaintFilter filter;
    filter.ready = ready;
    qApp->installEventFilter(&filter);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    filter.view = click();
    round.onTheWay.ms = timer.nsecsElapsed() / 1e6;
    round.onTheWay.cpuMs = ThreadCpuMs() - cpuStart;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    round.timedOut = !RunSteps(
        [&]() {
            if (!filter.view && viewLater)
                filter.view = viewLater();
            return filter.painted;
        },
        &longestMs, &totalMs, &longestCpuMs);
    round.ms = timer.nsecsElapsed() / 1e6;
    round.workMs = ThreadCpuMs() - cpuStart;
    round.onTheWay.ms = std::max(round.onTheWay.ms, longestMs);
    round.onTheWay.cpuMs = std::max(round.onTheWay.cpuMs, longestCpuMs);
    qApp->removeEventFilter(&filter);
    const LongestStep rest = RunUntilSettled();
    round.whole.ms = std::max(round.onTheWay.ms, rest.ms);
    round.whole.cpuMs = std::max(round.onTheWay.cpuMs, rest.cpuMs);
    return round;
}

// One click and everything it sets going, until quiet: the longest GUI-thread step (the click's
// own included) and the thread's CPU time in all.
LongestStep TimedClick(const std::function<void()> &click)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    click();
    LongestStep longest{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    const LongestStep rest = RunUntilSettled();
    longest.ms = std::max(longest.ms, rest.ms);
    longest.cpuMs = std::max(longest.cpuMs, rest.cpuMs);
    longest.workMs = ThreadCpuMs() - cpuStart;
    return longest;
}

void Record(benchmark::State &state, const std::string &name, const std::vector<Round> &rounds)
{
    std::vector<double> times, work, steps, stepsCpu, whole, wholeCpu;
    int failures = 0;
    for (const Round &round : rounds) {
        failures += round.timedOut ? 1 : 0;
        times.push_back(round.ms);
        work.push_back(round.workMs);
        steps.push_back(round.onTheWay.ms);
        stepsCpu.push_back(round.onTheWay.cpuMs);
        whole.push_back(round.whole.ms);
        wholeCpu.push_back(round.whole.cpuMs);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(name + "/total", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(name + "/work", BenchRatioReporter::Median(work));
    BenchRatioReporter::SetFigure(name + "/step", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(name + "/stepCpu", BenchRatioReporter::Median(stepsCpu));
    BenchRatioReporter::SetFigure(name + "/loadStep", BenchRatioReporter::Median(whole));
    BenchRatioReporter::SetFigure(name + "/loadStepCpu", BenchRatioReporter::Median(wholeCpu));
}

void RecordClicks(benchmark::State &state, const std::string &name, const std::vector<LongestStep> &clicks,
                  int failures)
{
    std::vector<double> steps, stepsCpu, work;
    for (const LongestStep &click : clicks) {
        steps.push_back(click.ms);
        stepsCpu.push_back(click.cpuMs);
        work.push_back(click.workMs);
    }
    state.counters["failures"] += failures;
    BenchRatioReporter::SetFigure(name + "/step", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(name + "/stepCpu", BenchRatioReporter::Median(stepsCpu));
    BenchRatioReporter::SetFigure(name + "/work", BenchRatioReporter::Median(work));
}

BorvAppWindow *CreateApp(BORV_APP type)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    auto *app = qobject_cast<BorvAppWindow *>(windows->CreateApp(g_dialog->GetScreen(0), type, 0, nullptr));
    if (app)
        app->Show(nullptr);
    return app;
}

void CloseApp(BorvAppWindow *app)
{
    if (app)
        WindowMgr::GetInstance()->CloseApp(app);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RunUntilSettled();
}

// A list's sort and its selection of all, on the loaded list, until quiet.
struct ListClicks
{
    std::function<QAbstractItemView *()> view;
    // Empty for a list without a sort of its own; `descending` alternates between rounds.
    std::function<void(bool descending)> sort;
};

void TimeListClicks(benchmark::State &state, const std::string &name, const ListClicks &clicks,
                    std::vector<LongestStep> *sorts, std::vector<LongestStep> *selections, int *failures)
{
    QAbstractItemView *view = clicks.view();
    if (!view || !view->model() || view->model()->rowCount() == 0) {
        ++*failures;
        return;
    }
    if (clicks.sort) {
        const bool descending = sorts->size() % 2 == 0;
        sorts->push_back(TimedClick([&] { clicks.sort(descending); }));
    }
    view->clearSelection();
    RunUntilSettled();
    selections->push_back(TimedClick([view] { view->selectAll(); }));
    if (view->selectionModel()->selectedIndexes().isEmpty())
        ++*failures;
    (void)state;
    (void)name;
}

// An app opened to the first paint of its list with rows, then its list's clicks, each round.
// With `loaded` given, the rows count once it holds.
void OpenList(benchmark::State &state, BORV_APP type, const std::string &name,
              const std::function<QAbstractItemView *(BorvAppWindow *)> &viewOf,
              const std::function<void(BorvAppWindow *, bool)> &sort,
              const std::function<bool(BorvAppWindow *)> &loaded = nullptr)
{
    BorvAppWindow *app = nullptr;
    auto open = [&]() -> QAbstractItemView * {
        app = CreateApp(type);
        return app ? viewOf(app) : nullptr;
    };
    // Once untimed: the simulator's and the kit's first time.
    const std::function<bool()> ready =
        loaded ? std::function<bool()>([&] { return app && loaded(app); }) : std::function<bool()>();
    TimeToRows(open, nullptr, ready);
    CloseApp(app);
    std::vector<Round> rounds;
    std::vector<LongestStep> sorts, selections;
    int failures = 0;
    for (auto _ : state) {
        const Round round = TimeToRows(open, [&] { return app ? viewOf(app) : nullptr; }, ready);
        state.SetIterationTime(round.ms / 1000);
        rounds.push_back(round);
        ListClicks clicks{[&] { return viewOf(app); },
                          sort ? std::function<void(bool)>([&](bool descending) { sort(app, descending); })
                               : std::function<void(bool)>()};
        TimeListClicks(state, name, clicks, &sorts, &selections, &failures);
        CloseApp(app);
        app = nullptr;
    }
    Record(state, name, rounds);
    if (!sorts.empty())
        RecordClicks(state, name + " sort", sorts, failures);
    RecordClicks(state, name + " select all", selections, failures);
}

// The camera group app loaded and settled: its list loaded again (as a save or a group change
// pushed by the server reloads it) to the first paint of its rows after the reply, and the
// window's close, each until quiet.
void GroupsReloadAndClose(benchmark::State &state)
{
    std::vector<Round> reloads;
    std::vector<LongestStep> closes;
    int failures = 0;
    for (auto _ : state) {
        auto *app = qobject_cast<CameraGroupApp *>(CreateApp(APP_CAMERA_GROUP));
        if (!app) {
            state.SkipWithError("the camera group app did not open");
            return;
        }
        RunUntilSettled();
        QAbstractItemView *groups = app->GetGroupList()->GetListView();
        // The reload's rows are in while its fill goes on (10,000 rows take steps).
        const Round reload = TimeToRows(
            [&]() -> QAbstractItemView * {
                app->LoadCamGroup(true, -1);
                return groups;
            },
            nullptr, [app] { return app->IsFilling(); });
        state.SetIterationTime(reload.ms / 1000);
        reloads.push_back(reload);
        failures += reload.timedOut ? 1 : 0;
        // The window's deletion is the next turn's: timed with the click.
        closes.push_back(TimedClick([app] {
            WindowMgr::GetInstance()->CloseApp(app);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
    }
    Record(state, "camera groups reload", reloads);
    RecordClicks(state, "camera groups close", closes, failures);
}

// The camera group app opened and settled, the made group of many members clicked: to the first
// paint of its members' list with rows, and that list's selection of all.
void GroupMembers(benchmark::State &state)
{
    auto *app = qobject_cast<CameraGroupApp *>(CreateApp(APP_CAMERA_GROUP));
    if (!app) {
        state.SkipWithError("the camera group app did not open");
        return;
    }
    RunUntilSettled();
    QAbstractItemView *groups = app->GetGroupList()->GetListView();
    QAbstractItemView *members = app->GetPicker()->GetSelectedCamListWidget()->GetListView();
    // The made group of many members, and a small group to click in between.
    QModelIndex many, small;
    for (int row = 0; row < groups->model()->rowCount(); ++row) {
        const QModelIndex index = groups->model()->index(row, 0);
        if (index.data().toString() == QLatin1String("Group 00001"))
            many = index;
        else if (index.data().toString() == QLatin1String("Entrances"))
            small = index;
    }
    if (!many.isValid() || !small.isValid()) {
        state.SkipWithError("the made group is not listed");
        CloseApp(app);
        return;
    }
    auto pick = [&](const QModelIndex &index) {
        groups->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        app->SlotSwitchCamGrpItem(index);
    };
    std::vector<Round> rounds;
    std::vector<LongestStep> sorts, selections;
    int failures = 0;
    for (auto _ : state) {
        pick(small);
        RunUntilSettled();
        // The members came with the groups' reply: the click asks nothing.
        const Round round = TimeToRows(
            [&]() -> QAbstractItemView * {
                pick(many);
                return members;
            },
            nullptr, [members] { return members->model()->rowCount() > 2; });
        state.SetIterationTime(round.ms / 1000);
        rounds.push_back(round);
        failures += members->model()->rowCount() >= 10000 || state.range(0) < 10000 ? 0 : 1;
        TimeListClicks(state, "group members", ListClicks{[members] { return members; }, nullptr}, &sorts,
                       &selections, &failures);
    }
    Record(state, "group members", rounds);
    RecordClicks(state, "group members select all", selections, failures);
    CloseApp(app);
}

// The recording list open and settled; its Search click (the filter's OK with the recording modes
// applied) to the first paint of its rows after the reply, then its selection of all.
void RecordingSearch(benchmark::State &state)
{
    auto *app = qobject_cast<RecWidget *>(CreateApp(APP_EVENT));
    if (!app) {
        state.SkipWithError("the recording app did not open");
        return;
    }
    RunUntilSettled();
    RecListWidget *list = app->GetListTab();
    RecFilter *filter = list->GetFilter();
    int loads = 0;
    QObject::connect(list->GetStore().data(), &BorvWebApiStore::SigLoad, list, [&loads] { ++loads; });
    std::vector<Round> rounds;
    std::vector<LongestStep> sorts, selections;
    int failures = 0;
    int round = 0;
    for (auto _ : state) {
        BorvFilterWidget *panel = filter->GetPanel();
        panel->show();
        panel->SetCompCheckBoxCheck(filter->GetModeField(), true);
        filter->GetModeField()->SetMode(round++ % 2 == 0 ? QStringLiteral("1,2,3") : QStringLiteral("1,2,3,4"));
        RunUntilSettled();
        const int loadsBefore = loads;
        const Round timed = TimeToRows(
            [&]() -> QAbstractItemView * {
                panel->GetOkButton()->click();
                return list->GetCurrentView();
            },
            nullptr, [&] { return loads > loadsBefore; });
        state.SetIterationTime(timed.ms / 1000);
        rounds.push_back(timed);
        TimeListClicks(state, "recording search", ListClicks{[list] { return list->GetCurrentView(); }, nullptr},
                       &sorts, &selections, &failures);
    }
    Record(state, "recording search", rounds);
    RecordClicks(state, "recording search select all", selections, failures);
    CloseApp(app);
}

// The analytics app open and settled on its tasks; the results tab shown to the first paint of its
// rows after its reply, then its selection of all; back to the tasks between rounds.
void AnalyticsResults(benchmark::State &state)
{
    auto *app = qobject_cast<VideoAnalyticsAppWidget *>(CreateApp(APP_VIDEO_ANALYTICS));
    if (!app) {
        state.SkipWithError("the video analytics app did not open");
        return;
    }
    RunUntilSettled();
    VAHistoryTab *results = app->GetHistoryTab();
    std::vector<Round> rounds;
    std::vector<Round> refreshes;
    std::vector<LongestStep> sorts, selections;
    int failures = 0;
    for (auto _ : state) {
        app->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kTaskTab);
        RunUntilSettled();
        const int loadsBefore = results->GetPageLoadCount();
        const Round timed = TimeToRows(
            [&]() -> QAbstractItemView * {
                app->GetTabs()->setCurrentIndex(VideoAnalyticsAppWidget::kResultsTab);
                return results->GetListView();
            },
            nullptr,
            [&] { return results->GetPageLoadCount() > loadsBefore || results->GetPendingRequest() == 0; });
        state.SetIterationTime(timed.ms / 1000);
        rounds.push_back(timed);
        TimeListClicks(state, "analytics results",
                       ListClicks{[results]() -> QAbstractItemView * { return results->GetListView(); }, nullptr},
                       &sorts, &selections, &failures);
        // The page bar's refresh: the counts and the page asked again.
        const int pagesBefore = results->GetPageLoadCount();
        refreshes.push_back(TimeToRows(
            [&]() -> QAbstractItemView * {
                results->SlotPageBtnClicked(PAGEBAR_BTN_REFRESH);
                return results->GetListView();
            },
            nullptr, [&] { return results->GetPageLoadCount() > pagesBefore; }));
    }
    Record(state, "analytics refresh", refreshes);
    Record(state, "analytics results", rounds);
    RecordClicks(state, "analytics results select all", selections, failures);
    CloseApp(app);
}

// The bare window: a list of the camera list's names (all of them), asked for when it opens,
// timed to its first paint with rows; then the list sorted and wholly selected.
void BareList(benchmark::State &state)
{
    BorvBaseWindow *window = nullptr;
    QListWidget *list = nullptr;
    auto open = [&]() -> QAbstractItemView * {
        window = new BorvBaseWindow;
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        list = new QListWidget(content);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(list);
        window->AddContent(content);
        window->resize(800, 600);
        window->show();
        AskCameraNames(list);
        return list;
    };
    auto close = [&]() {
        delete window;
        window = nullptr;
        RunUntilSettled();
    };
    TimeToRows(open);
    close();
    std::vector<Round> rounds;
    std::vector<LongestStep> sorts, selections;
    int failures = 0;
    for (auto _ : state) {
        const Round round = TimeToRows(open);
        state.SetIterationTime(round.ms / 1000);
        rounds.push_back(round);
        TimeListClicks(state, "bare",
                       ListClicks{[&]() -> QAbstractItemView * { return list; },
                                  [&](bool descending) {
                                      list->sortItems(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
                                  }},
                       &sorts, &selections, &failures);
        close();
    }
    Record(state, "bare", rounds);
    RecordClicks(state, "bare sort", sorts, failures);
    RecordClicks(state, "bare select all", selections, failures);
}

// Every list of this program n records after its fixture's, through the simulator's controls.
bool GiveRecords(SimServer &sim, int n)
{
    auto post = [&sim](const char *path, const Json::Value &body) {
        return sim.Control("POST", QString::fromLatin1(path), body)["success"].asBool();
    };
    Json::Value size;
    size["records"] = n;
    Json::Value groups;
    groups["generate"] = n;
    groups["members"] = n;
    Json::Value maps;
    maps["count"] = n;
    Json::Value recordings;
    recordings["days"] = std::max(1, (n + 999) / 1000);
    recordings["per_day"] = std::min(n, 1000);
    Json::Value results;
    results["count"] = n;
    return post("/__sim/size", size) && post("/__sim/camgroup", groups) && post("/__sim/emap/size", maps) &&
           post("/__sim/reclist/size", recordings) && post("/__sim/va_recordings/size", results);
}

}  // namespace

int main(int argc, char **argv)
{
    BenchSignedInMain bench(argc, argv, "bench_OperatorLists");
    if (!bench.Start())
        return 1;
    SimServer &sim = bench.Sim();
    const int records = RecordsOption(10000);
    if (records <= 0 || !GiveRecords(sim, records)) {
        std::fprintf(stderr, "the simulator refused %d records\n", records);
        return 1;
    }
    std::printf("records per list: %d\n", records);
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    OpenAppsDesktop(dialog);
    g_dialog = &dialog;

    BenchRatioReporter reporter;
    auto timed = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    };
    timed(benchmark::RegisterBenchmark("BareList", BareList));
    timed(benchmark::RegisterBenchmark("OpenList/camera groups", [](benchmark::State &state) {
        OpenList(
            state, APP_CAMERA_GROUP, "camera groups",
            [](BorvAppWindow *window) -> QAbstractItemView * {
                auto *groups = qobject_cast<CameraGroupApp *>(window);
                return groups ? groups->GetGroupList()->GetListView() : nullptr;
            },
            [](BorvAppWindow *window, bool descending) {
                if (auto *groups = qobject_cast<CameraGroupApp *>(window))
                    groups->GetGroupList()->SetSortOrder(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            });
    }));
    timed(benchmark::RegisterBenchmark("GroupMembers", GroupMembers)->Arg(records));
    timed(benchmark::RegisterBenchmark("GroupsReloadAndClose", GroupsReloadAndClose));
    timed(benchmark::RegisterBenchmark("OpenList/e-maps", [](benchmark::State &state) {
        OpenList(
            state, APP_EMAP, "e-maps",
            [](BorvAppWindow *window) -> QAbstractItemView * {
                auto *maps = qobject_cast<EmapWidget *>(window);
                return maps ? maps->GetListTab()->GetListView() : nullptr;
            },
            [](BorvAppWindow *window, bool descending) {
                if (auto *maps = qobject_cast<EmapWidget *>(window))
                    maps->GetListTab()->SlotSortOrder(descending ? 1 : 0);
            },
            [](BorvAppWindow *window) {
                auto *maps = qobject_cast<EmapWidget *>(window);
                return maps && maps->GetListTab()->GetTotal() > 0;
            });
    }));
    timed(benchmark::RegisterBenchmark("RecordingSearch", RecordingSearch));
    timed(benchmark::RegisterBenchmark("AnalyticsResults", AnalyticsResults));

    std::vector<BenchRatioReporter::FigureRatio> lists;
    for (const char *list : {"camera groups", "camera groups reload", "group members", "e-maps", "recording search",
                             "analytics results", "analytics refresh"}) {
        const std::string name = list;
        lists.push_back({name + " / bare: click to first paint with rows", name + "/total", "bare/total"});
        lists.push_back({"  GUI-thread work on the way (CPU)", name + "/work", "bare/work"});
        lists.push_back({"  longest GUI-thread step on the way", name + "/step", "bare/step"});
        lists.push_back({"  longest step of the whole load", name + "/loadStep", "bare/loadStep"});
        lists.push_back({"  the same in CPU time", name + "/loadStepCpu", "bare/loadStepCpu"});
    }
    std::vector<BenchRatioReporter::FigureRatio> clicks;
    for (const char *list : {"camera groups", "e-maps"}) {
        const std::string name = list;
        clicks.push_back({name + " sort / bare sort: longest step", name + " sort/step", "bare sort/step"});
        clicks.push_back({"  its GUI-thread work (CPU)", name + " sort/work", "bare sort/work"});
    }
    clicks.push_back({"camera groups close / bare list's whole load: longest step", "camera groups close/step",
                      "bare/loadStep"});
    for (const char *list : {"camera groups", "group members", "e-maps", "recording search", "analytics results"}) {
        const std::string name = list;
        clicks.push_back(
            {name + " select all / bare: longest step", name + " select all/step", "bare select all/step"});
        clicks.push_back({"  its GUI-thread work (CPU)", name + " select all/work", "bare select all/work"});
    }
    reporter.AddFigureRatios("The lists at their size, to their first paint with rows (medians of 5)", "ms", lists);
    reporter.AddFigureRatios("Sort and select all on the loaded lists, until 300 ms quiet (medians of 5)", "ms",
                             clicks);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
