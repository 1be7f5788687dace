// The merge-counting group list beside bare Qt doing the same work:
//  - the table filled from the group cache for 100 groups over 400 people-counting tasks (each
//    row's name, member names from the task cache and state, the id and state roles, the
//    selection restored by id, the button states, the page chosen), beside a bare
//    QStandardItemModel in a QTableView filled with the same texts and roles;
//  - the window opened over those caches (made, first shown with its table, closed), beside a
//    bare QWidget with five buttons and a QTableView filled the same way;
//  - the longest GUI-thread step of opening the list, the add wizard and the editor over those
//    caches (and the wizard and editor over 10,000 tasks) to their first paint and until the
//    member field has made all its entries (the event loop run a turn at a time, RunSteps),
//    and of the click that opens the wizard's member menu to its first paint, against the frame
//    of 16 ms a click may take.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/videoanalytics/Group/VAGroupEditor.h"
#include "apps/videoanalytics/Group/VAGroupWizard.h"
#include "apps/videoanalytics/Group/VAGroupList.h"
#include "apps/videoanalytics/Group/VAGroupTaskField.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/itemview/BorvMultiSelectTable.h"

namespace {

constexpr int kGroups = 100;
constexpr int kTasks = 400;
constexpr int kManyTasks = 10000;

Json::Value TaskReply(int count = kTasks)
{
    Json::Value reply(Json::objectValue);
    for (int n = 0; n < count; ++n) {
        Json::Value task(Json::objectValue);
        task["id"] = n + 1;
        task["name"] = "Entrance count of the north building " + std::to_string(n + 1);
        task["analyze_type"] = n % 2 == 0 ? 3 : 6;
        task["deleted"] = false;
        task["groupId"] = n < kGroups * 4 ? n / 4 + 1 : 0;
        reply["task"].append(task);
    }
    return reply;
}

Json::Value GroupReply()
{
    Json::Value reply(Json::objectValue);
    for (int n = 0; n < kGroups; ++n) {
        Json::Value group(Json::objectValue);
        group["id"] = n + 1;
        group["name"] = "Merged count " + std::to_string(n + 1);
        std::string ids;
        for (int t = 0; t < 4; ++t) {
            ids += (t ? "," : "") + std::to_string(n * 4 + t + 1);
        }
        group["task_ids"] = ids;
        group["enable"] = n % 3 != 0;
        reply["groups"].append(group);
    }
    return reply;
}

BorvAppWindow *MakeApp(int taskCount)
{
    auto *made = new BorvAppWindow(BORV_APP(45), 0);
    auto *tasks = new VATaskData(made, 0);
    made->SetStore(QStringLiteral("TaskList"), tasks);
    tasks->RefreshBack(true, TaskReply(taskCount), Json::Value(), nullptr);
    auto *groups = new VAGrpData(made, 0);
    made->SetStore(QStringLiteral("GrpList"), groups);
    groups->ListBack(true, GroupReply(), Json::Value(), nullptr);
    return made;
}

BorvAppWindow *App(int taskCount = kTasks)
{
    static BorvAppWindow *app = MakeApp(kTasks);
    static BorvAppWindow *many = nullptr;
    if (taskCount == kTasks) {
        return app;
    }
    if (!many) {
        many = MakeApp(kManyTasks);
    }
    return many;
}

void BM_FillGroupTable(benchmark::State &state)
{
    VAGroupList list;
    list.SetApp(App());
    list.show();
    QCoreApplication::processEvents();
    list.GetTable()->selectionModel()->select(list.GetModel()->index(50, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (auto _ : state) {
        list.GetImpl()->UpdateTable();
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
    state.counters["rows"] = list.GetModel()->rowCount();
    state.counters["selected"] = double(list.GetSelectedIdList().size());
}
BENCHMARK(BM_FillGroupTable)->Unit(benchmark::kMillisecond);

QStandardItem *Cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    item->setToolTip(text);
    return item;
}

// The same rows: the member names looked up in a hash of the task names.
void FillBare(QStandardItemModel &model, const QHash<int, QString> &names, const Json::Value &groups)
{
    model.removeRows(0, model.rowCount());
    for (const Json::Value &group : groups["groups"]) {
        QStringList members;
        for (const QString &id : QString::fromStdString(group["task_ids"].asString()).split(QLatin1Char(','))) {
            members << names.value(id.toInt());
        }
        const bool enabled = group["enable"].asBool();
        QStandardItem *name = Cell(QString::fromStdString(group["name"].asString()));
        name->setData(group["id"].asInt(), Qt::UserRole);
        name->setData(enabled, Qt::UserRole + 1);
        QStandardItem *state = Cell(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
        if (!enabled) {
            state->setForeground(QColor(QStringLiteral("#8C94A4")));
        }
        model.appendRow({name, Cell(members.join(QStringLiteral(", "))), state});
    }
}

QHash<int, QString> TaskNames()
{
    QHash<int, QString> names;
    for (const Json::Value &task : TaskReply()["task"]) {
        names.insert(task["id"].asInt(), QString::fromStdString(task["name"].asString()));
    }
    return names;
}

void BM_BareTableReference(benchmark::State &state)
{
    const QHash<int, QString> names = TaskNames();
    const Json::Value groups = GroupReply();
    QStandardItemModel model(0, 3);
    QTableView view;
    view.setModel(&model);
    view.resize(800, 440);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        FillBare(model, names, groups);
        view.selectionModel()->select(model.index(50, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareTableReference)->Unit(benchmark::kMillisecond);

void BM_OpenGroupList(benchmark::State &state)
{
    for (auto _ : state) {
        auto *list = new VAGroupList();
        list->SetApp(App());
        list->show();
        QCoreApplication::processEvents();
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenGroupList)->Unit(benchmark::kMillisecond);

void BM_BareOpenReference(benchmark::State &state)
{
    const QHash<int, QString> names = TaskNames();
    const Json::Value groups = GroupReply();
    for (auto _ : state) {
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(window);
        auto *bar = new QHBoxLayout;
        for (const char *text : {"Add", "Delete", "Edit", "Enable", "Reset counter"}) {
            bar->addWidget(new QPushButton(QString::fromLatin1(text), window));
        }
        layout->addLayout(bar);
        auto *model = new QStandardItemModel(0, 3, window);
        auto *view = new QTableView(window);
        view->setModel(model);
        layout->addWidget(view);
        FillBare(*model, names, groups);
        window->resize(800, 520);
        window->show();
        QCoreApplication::processEvents();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BareOpenReference)->Unit(benchmark::kMillisecond);

// 0: the group list, 1: the add wizard, 2: the editor of group 50; then the offered tasks.
void BM_LongestOpeningStep(benchmark::State &state)
{
    std::vector<double> longests;
    double total = 0;
    int failures = 0;
    for (auto _ : state) {
        BorvBaseWindow *window = nullptr;
        switch (state.range(0)) {
            case 0:
                window = new VAGroupList();
                break;
            case 1:
                window = new VAGroupWizard();
                break;
            default:
                window = new VAGroupEditor(50, QStringLiteral("Merged count 50"));
                break;
        }
        window->SetApp(App(int(state.range(1))));
        FirstPaintFilter filter;
        window->installEventFilter(&filter);
        double longestMs = 0;
        double totalMs = 0;
        window->show();
        // The field is looked up once it exists (the editor makes its page on the first show).
        const VAGroupTaskField *field = nullptr;
        const auto openedAndBuilt = [&filter, &field, window, hasField = state.range(0) != 0]() {
            if (hasField && !field) {
                field = window->findChild<VAGroupTaskField *>();
            }
            return filter.painted && (!hasField || (field && field->IsBuilt()));
        };
        failures += RunSteps(openedAndBuilt, &longestMs, &totalMs) ? 0 : 1;
        longests.push_back(longestMs);
        total += totalMs;
        window->removeEventFilter(&filter);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The median turn's longest step, and the worst (the first opening pays for the fonts and
    // style sheets every later one finds made).
    state.counters["longest_step_ms"] = BenchRatioReporter::Median(longests);
    state.counters["worst_step_ms"] = *std::max_element(longests.begin(), longests.end());
    state.counters["total_ms"] = total / double(state.iterations());
    state.counters["failures"] = failures;
}
BENCHMARK(BM_LongestOpeningStep)
    ->Args({0, kTasks})
    ->Args({1, kTasks})
    ->Args({2, kTasks})
    ->Args({1, kManyTasks})
    ->Args({2, kManyTasks})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The click on the wizard's member field (its entries made) to the menu's first paint.
void BM_OpenMemberMenu(benchmark::State &state)
{
    std::vector<double> longests;
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto *wizard = new VAGroupWizard();
        wizard->SetApp(App(int(state.range(0))));
        wizard->show();
        auto *field = wizard->findChild<VAGroupTaskField *>();
        double longestMs = 0;
        double totalMs = 0;
        failures += RunSteps([field]() { return field->IsBuilt(); }, &longestMs, &totalMs) ? 0 : 1;
        BorvMultiSelectMenu *menu = field->GetMenu();
        FirstPaintFilter filter;
        menu->installEventFilter(&filter);
        state.ResumeTiming();
        QElapsedTimer click;
        click.start();
        field->click();
        const double clickMs = click.nsecsElapsed() / 1e6;
        failures += RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs) ? 0 : 1;
        longests.push_back(std::max(clickMs, longestMs));
        state.PauseTiming();
        menu->removeEventFilter(&filter);
        field->click();
        wizard->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = BenchRatioReporter::Median(longests);
    state.counters["worst_step_ms"] = *std::max_element(longests.begin(), longests.end());
    state.counters["failures"] = failures;
}
BENCHMARK(BM_OpenMemberMenu)->Arg(kTasks)->Arg(kManyTasks)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_FillGroupTable", "BM_BareTableReference"}, {"BM_OpenGroupList", "BM_BareOpenReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
