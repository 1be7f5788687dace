// The analytics task list's rows beside a QStyledItemDelegate painting the same texts and icons:
//  - a screenful of collapsed cards (15 rows of a 1,000-pixel list, every state among them: the
//    status after the name, the alert icon, the camera name and today's events as links);
//  - a screenful of open cards (2 rows: their parameter lines and weekly schedule strip; the
//    reference paints the same label and value lines, and no schedule);
//  - the task tab rebuilding its rows from a 300-task cache (each record's roles, the selection
//    and open rows kept, the saved sort, the buttons), beside a bare sorted QStandardItemModel
//    given the same roles from the same records;
//  - the shown tab's clicks over those 300 tasks: the rebuild a push brings (the cache's reply,
//    the rows, their layout and paint), a row chosen (the toolbar's states) and a row opened;
//    each reports its longest GUI-thread step (counter step_ms; a click must answer within
//    16 ms), beside the same on a bare QListView over a QStandardItemModel (a row chosen, a
//    row's size role toggled).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/videoanalytics/VATaskDelegate.h"
#include "apps/videoanalytics/VATaskRoles.h"
#include "apps/videoanalytics/VATaskRules.h"
#include "apps/videoanalytics/VATaskTab.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/WidgetUtils.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/window/BorvAppWindow.h"

namespace {

// Both paint benchmarks render into an image of this width and 1,000 pixels high, so a change here
// moves the cards and their plain reference together.
constexpr int kRowWidth = 900;
constexpr int kCollapsedRows = 15;
constexpr int kOpenRows = 2;
constexpr int kCacheTasks = 300;

// Rows and records pick their type by i % 5, and the enabled flag is false at i % 5 == 4, so the
// tasks of the fifth type are exactly the disabled ones.
const int kTypes[] = {IVA_TYPE_DEEP_MOTION, IVA_TYPE_INTRUSION, IVA_TYPE_PEOPLE_COUNTING_WALL,
                      IVA_TYPE_NO_IDLE_ZONE, IVA_TYPE_PEOPLE_COUNTING_CEILING};

// The caller owns the returned model; both callers put it straight into a unique_ptr. The same
// count and open flag give the same rows each time, which lets the cards and the plain reference
// draw equal texts.
QStandardItemModel *MakeRows(int count, bool open)
{
    auto *model = new QStandardItemModel;
    QString week;
    // 336 characters are 7 days of 48 half-hour slots. Slots 16 to 35 of each day are set, which
    // is 08:00 to 18:00, so the strip alternates between off and on stretches instead of being one
    // solid block.
    for (int slot = 0; slot < 336; ++slot) {
        week += (slot % 48 >= 16 && slot % 48 < 36) ? QLatin1Char('1') : QLatin1Char('0');
    }
    // The flags below use different moduli so that states mix across few rows. With 15 rows, row 8
    // is the deleted one, rows 4, 9 and 14 are disabled, and rows 5 and 11 are outside their
    // schedule.
    for (int i = 0; i < count; ++i) {
        auto *item = new QStandardItem;
        item->setData(71 + i, VA_ROLE_TASK_ID);
        item->setData(QStringLiteral("Task %1 of the entrance").arg(i + 1), VA_ROLE_TASK_NAME);
        item->setData(kTypes[i % 5], VA_ROLE_ANALYZE_TYPE);
        item->setData(0, VA_ROLE_CRV_ID);
        item->setData(i % 7 == 3 ? 1 : 0, VA_ROLE_OWNER_APP);
        item->setData(1 + i % 2, VA_ROLE_CAM_ID_ON_HOST);
        item->setData(1 + i % 2, VA_ROLE_CAM_ID_ON_REC);
        item->setData(QStringLiteral("1920x1080, 15 FPS"), VA_ROLE_STREAM_TEXT);
        item->setData(i % 9 == 8, VA_ROLE_DELETED);
        item->setData(i % 5 != 4, VA_ROLE_ENABLED);
        item->setData(i % 6 != 5, VA_ROLE_SCHEDULE_ON);
        // Rows 1, 5, 9 and 13 get the values 2, 3, 1 and 2, so a collapsed screenful shows each of
        // 1 to 3; the other rows stay at 0.
        item->setData(i % 4 == 1 ? 1 + i % 3 : 0, VA_ROLE_TRANSIENT_STS);
        // Every third row has no events, the others 17 per index: row 0 gives 0, row 1 gives 17,
        // row 14 gives 238. The two open rows therefore show one zero and one non-zero count.
        item->setData(i % 3 == 0 ? 0 : 17 * i, VA_ROLE_TODAY_EVT_CNT);
        item->setData(week, VA_ROLE_SCHEDULE);
        item->setData(0, VA_ROLE_REGION_TYPE);
        item->setData(i % 2 == 0 ? 2 : 1, VA_ROLE_REGION_COUNT);
        // Walks the parameter roles as one run of consecutive numbers, so a role added between the
        // two ends is filled too, while one placed outside them stays empty.
        for (int role = VA_ROLE_PARAM_SENSITIVITY; role <= VA_ROLE_PARAM_SENSITIVITY_BORDER; ++role) {
            item->setData(QStringLiteral("Value %1").arg(role), role);
        }
        item->setData(open, BorvListDelegate::kExpandedRole);
        model->appendRow(item);
    }
    return model;
}

// Each iteration measures and paints every row, since sizeHint is called inside the timed loop.
// The image is not cleared between iterations; each pass paints over the last one at the same
// places.
void PaintCards(benchmark::State &state, int count, bool open)
{
    std::unique_ptr<QStandardItemModel> model(MakeRows(count, open));
    VATaskDelegate delegate(nullptr, 0);
    QImage image(kRowWidth, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        int top = 0;
        for (int row = 0; row < count; ++row) {
            const QModelIndex index = model->index(row, 0);
            QStyleOptionViewItem option;
            // The size hint is asked before the option has a rectangle, and only its height is
            // used; the width is always the full row. Adding that height to top stacks the cards
            // as a list would.
            option.rect = QRect(0, top, kRowWidth, delegate.sizeHint(option, index).height());
            delegate.paint(&painter, option, index);
            top += option.rect.height();
        }
    }
}

// The same texts as plain items: name with its status, analyze type, camera, today's events,
// and for an open card its labels and values, each row with the placeholder icon.
void PaintStyled(benchmark::State &state, int count, bool open)
{
    // Everything up to the painter is setup outside the timed loop: the texts are looked up once
    // and stored in plain items, so an iteration of the reference pays for painting alone.
    std::unique_ptr<QStandardItemModel> source(MakeRows(count, open));
    VATaskDelegate texts(nullptr, 0);
    QStandardItemModel model;
    const QPixmap icon =
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH));
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = source->index(row, 0);
        // Each source row turns into four separate items, so 15 collapsed rows make 60. The status
        // text comes from the card delegate itself, which keeps the wording equal on both sides.
        QStringList lines{index.data(VA_ROLE_TASK_NAME).toString() + QStringLiteral(" - ") +
                              texts.GetStatusStringColorPair(index).text,
                          VAUtils::AnalyticsType2Str(index.data(VA_ROLE_ANALYZE_TYPE).toInt()),
                          QStringLiteral("Lobby"),
                          VATaskDelegate::GetEvtCntText(index.data(VA_ROLE_TODAY_EVT_CNT).toInt())};
        if (open) {
            // The pair holds the labels first and the values second; each string becomes an item
            // of its own after the row's four lines.
            const QPair<QStringList, QStringList> rows = VATaskDelegate::GetExpListRows(index);
            lines << rows.first << rows.second;
        }
        for (const QString &line : lines) {
            auto *item = new QStandardItem(line);
            item->setData(icon, Qt::DecorationRole);
            model.appendRow(item);
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 2, 24, 40);
    }
}

// A "ListTask" reply of 300 complete task records of the two cameras.
Json::Value CacheReply()
{
    Json::Value reply;
    Json::Value &tasks = reply["task"];
    for (int i = 0; i < kCacheTasks; ++i) {
        Json::Value task;
        // 37 and 300 share no factor, so the ids are distinct and cover 1000 to 1299 out of order:
        // i = 1 gives 1037, i = 9 gives 1033. A changed task count must keep that property, or ids
        // would repeat and records would collide in a map by id.
        task["id"] = 1000 + (i * 37) % kCacheTasks;
        // The numbers in the names run down from 300 while the records are appended, so name order
        // differs from both the reply order and the id order.
        task["name"] = "Entrance task " + std::to_string(kCacheTasks - i);
        task["camera_id"] = 1 + i % 2;
        task["analyze_type"] = kTypes[i % 5];
        task["owner_app"] = i % 7 == 3 ? 1 : 0;
        task["stream_profile"] = 1;
        task["deleted"] = i % 9 == 8;
        task["enable"] = i % 5 != 4;
        task["enable_schedule"] = true;
        task["schedule"] = std::string(336, '1');
        task["scheduleOn"] = i % 6 != 5;
        task["todayEvtCnt"] = 17 * i;
        task["region_type"] = 0;
        task["det_region_cnt"] = 1 + i % 2;
        task["transientSts"] = i % 4 == 1 ? 1 + i % 3 : 0;
        task["sensitivity"] = 1 + i % 3;
        task["det_fg_obj"] = i % 4;
        task["min_duration"] = i % 30;
        tasks.append(task);
    }
    return reply;
}

// Times RefreshContent alone, on a window that is never shown and with no event loop run in
// between, so layout and painting are not part of this figure.
void BM_RebuildTaskTab(benchmark::State &state)
{
    BorvAppWindow window(APP_VIDEO_ANALYTICS, 0, nullptr);
    auto *tasks = new VATaskData(&window, 0);
    window.SetStore(QStringLiteral("TaskList"), tasks);
    window.SetStore(QStringLiteral("GrpList"), new VAGrpData(&window, 0));
    tasks->RefreshBack(true, CacheReply(), Json::Value(), nullptr);
    // The tab is a local built on the window's content, so it has to be declared after the window:
    // locals are destroyed in reverse order, and the tab must go first.
    VATaskTab tab(window.GetContent());
    // A few rows selected and open, as a user leaves them.
    for (int row : {3, 40, 200}) {
        tab.GetListView()->selectionModel()->select(tab.GetModel()->index(row, 0),
                                                    QItemSelectionModel::Select);
        tab.GetModel()->setData(tab.GetModel()->index(row, 0), true, BorvListDelegate::kExpandedRole);
    }
    // Taken after the rows are chosen and before the first rebuild, as the baseline for the check
    // after the loop.
    const QList<int> selected = tab.GetSelectedTaskIds();
    for (auto _ : state) {
        tab.RefreshContent();
    }
    // The row count must equal all 300 records, deleted ones included. On a mismatch the run is
    // reported as an error instead of a time, so a rebuild that drops rows cannot pass as a fast
    // one.
    if (tab.GetModel()->rowCount() != kCacheTasks || tab.GetSelectedTaskIds().size() != selected.size()) {
        state.SkipWithError("the rows were not rebuilt with their selection");
    }
}
BENCHMARK(BM_RebuildTaskTab)->Unit(benchmark::kMillisecond);

// Times one call and the event-loop steps that follow until nothing is left to do.
template <typename Click>
void Answer(Click click, double *longest)
{
    // The click itself and the event-loop steps after it are measured separately, and the larger
    // is kept. The result is only ever raised, so a caller that sets it to 0 once gets the worst
    // step over all its iterations.
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    // The condition counts its own calls and turns true on the fourth. Of the three figures
    // RunSteps fills in, only the longest step in CPU time is used; the wall-clock ones are
    // required arguments.
    int idle = 0;
    double wall = 0;
    double total = 0;
    double cpu = 0;
    RunSteps([&idle] { return ++idle > 3; }, &wall, &total, &cpu);
    *longest = std::max(*longest, cpu);
}

// A shown analytics window's task tab over the 300-task cache.
struct ShownTab
{
    // The stores are set and filled before the tab is built, and the tab is laid out before the
    // window is shown, so the first paint already has its rows.
    ShownTab() : window(APP_VIDEO_ANALYTICS, 0, nullptr)
    {
        tasks = new VATaskData(&window, 0);
        window.SetStore(QStringLiteral("TaskList"), tasks);
        window.SetStore(QStringLiteral("GrpList"), new VAGrpData(&window, 0));
        tasks->RefreshBack(true, reply, Json::Value(), nullptr);
        tab = new VATaskTab(window.GetContent());
        window.GetContentLayout()->addWidget(tab);
        window.resize(1000, 700);
        window.show();
        // Lets the show, layout and first paint events run here, so that they are not charged to
        // the first timed click.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Declared before the window and therefore initialized first, ready for the constructor body.
    // Keeping it also spares the push benchmark from building 300 records inside its timed call.
    const Json::Value reply = CacheReply();
    BorvAppWindow window;
    VATaskData *tasks = nullptr;
    VATaskTab *tab = nullptr;
};

// Built on first use, when the QApplication already exists, and never deleted, so no widget
// destructor runs at exit after the application is gone. The three tab benchmarks share it, so
// selection and open rows carry over from one to the next.
ShownTab &Shown()
{
    static ShownTab *shown = new ShownTab;
    return *shown;
}

// Enters through the cache instead of the tab, so the time covers whatever the tab does in
// response, including the events that follow.
void BM_TabPushRebuild(benchmark::State &state)
{
    ShownTab &shown = Shown();
    double longest = 0;
    for (auto _ : state) {
        Answer([&] { shown.tasks->RefreshBack(true, shown.reply, Json::Value(), nullptr); }, &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = shown.tab->GetModel()->rowCount();
}
BENCHMARK(BM_TabPushRebuild)->Unit(benchmark::kMillisecond);

void BM_TabChooseRow(benchmark::State &state)
{
    ShownTab &shown = Shown();
    QItemSelectionModel *selection = shown.tab->GetListView()->selectionModel();
    double longest = 0;
    int row = 0;
    for (auto _ : state) {
        // 7 and 20 share no factor, so the rows go 7, 14, 1, 8 and so on through all twenty before
        // repeating. Each click thus changes the selection; choosing the same row twice would
        // leave nothing to do.
        row = (row + 7) % 20;
        Answer(
            [&] {
                selection->select(shown.tab->GetModel()->index(row, 0), QItemSelectionModel::ClearAndSelect);
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_TabChooseRow)->Unit(benchmark::kMillisecond);

// Row 2 goes to the toggle slot on every iteration, and the state it leaves is the next
// iteration's start.
void BM_TabExpandRow(benchmark::State &state)
{
    ShownTab &shown = Shown();
    double longest = 0;
    for (auto _ : state) {
        Answer([&] { shown.tab->SlotToggleExpList(shown.tab->GetModel()->index(2, 0)); }, &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_TabExpandRow)->Unit(benchmark::kMillisecond);

// The bare list: 300 rows of two texts and a size role.
struct BareList
{
    BareList()
    {
        for (int i = 0; i < kCacheTasks; ++i) {
            auto *item = new QStandardItem(QStringLiteral("Entrance task %1\nDeep Motion Detection").arg(i));
            // A size hint set on the item is returned by the standard delegate as it is, so the
            // bare list never measures its texts.
            item->setData(QSize(800, 68), Qt::SizeHintRole);
            model.appendRow(item);
        }
        view.setModel(&model);
        view.resize(1000, 700);
        view.show();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // The view does not own its model; declared in this order, the model outlives the view.
    QStandardItemModel model;
    QListView view;
};

BareList &Bare()
{
    static BareList *bare = new BareList;
    return *bare;
}

void BM_BareListChooseRow(benchmark::State &state)
{
    BareList &bare = Bare();
    double longest = 0;
    int row = 0;
    for (auto _ : state) {
        row = (row + 7) % 20;
        Answer(
            [&] {
                bare.view.selectionModel()->select(bare.model.index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect);
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareListChooseRow)->Unit(benchmark::kMillisecond);

void BM_BareListExpandRow(benchmark::State &state)
{
    BareList &bare = Bare();
    double longest = 0;
    bool open = false;
    for (auto _ : state) {
        // The height has to differ each time, 400 then 68 and so on, because a standard item
        // ignores a value equal to the one it holds and the view would get no change to handle.
        open = !open;
        Answer(
            [&] {
                bare.model.setData(bare.model.index(2, 0), QSize(800, open ? 400 : 68), Qt::SizeHintRole);
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareListExpandRow)->Unit(benchmark::kMillisecond);

// The cache is filled once outside the loop; each iteration reads its records, builds new items,
// hands them over and sorts.
void BM_RebuildBareModelReference(benchmark::State &state)
{
    VATaskData tasks(nullptr, 0);
    tasks.RefreshBack(true, CacheReply(), Json::Value(), nullptr);
    QStandardItemModel model;
    model.setSortRole(VATaskRules::kSortRoleCreation);
    for (auto _ : state) {
        // Deletes the previous iteration's items, which the model took over when they were
        // appended. The sort role set above survives this.
        model.clear();
        QList<QStandardItem *> items;
        for (const Json::Value &task : tasks.GetMap()) {
            auto *item = new QStandardItem;
            // Roles are simply numbered upward from here: 12 integers, 4 flags, 2 strings and 11
            // texts make 29. Values do not land under the role their key suggests; only their
            // number and types matter for the cost.
            int role = VA_ROLE_TASK_ID;
            for (const char *key : {"id", "analyze_type", "owner_app", "camera_id", "stream_profile",
                                    "todayEvtCnt", "region_type", "det_region_cnt", "transientSts",
                                    "sensitivity", "det_fg_obj", "min_duration"}) {
                item->setData(JsonIn(task, key, 0), role++);
            }
            for (const char *key : {"deleted", "enable", "enable_schedule", "scheduleOn"}) {
                item->setData(JsonIn(task, key, false), role++);
            }
            for (const char *key : {"name", "schedule"}) {
                item->setData(QString::fromStdString(JsonIn(task, key, "")), role++);
            }
            for (int text = 0; text < 11; ++text) {
                item->setData(QStringLiteral("Value %1").arg(text), role++);
            }
            item->setData(JsonIn(task, "id", 0), VATaskRules::kSortRoleCreation);
            items.append(item);
        }
        // Appends all rows in one call, so the model announces one insertion instead of 300. The
        // root item is fetched after the clear because clearing replaces it.
        model.invisibleRootItem()->appendRows(items);
        model.sort(0, Qt::AscendingOrder);
    }
}
BENCHMARK(BM_RebuildBareModelReference)->Unit(benchmark::kMillisecond);

void BM_PaintCollapsedCards(benchmark::State &state)
{
    PaintCards(state, kCollapsedRows, false);
}
BENCHMARK(BM_PaintCollapsedCards)->Unit(benchmark::kMillisecond);

void BM_PaintCollapsedStyledReference(benchmark::State &state)
{
    PaintStyled(state, kCollapsedRows, false);
}
BENCHMARK(BM_PaintCollapsedStyledReference)->Unit(benchmark::kMillisecond);

void BM_PaintOpenCards(benchmark::State &state)
{
    PaintCards(state, kOpenRows, true);
}
BENCHMARK(BM_PaintOpenCards)->Unit(benchmark::kMillisecond);

void BM_PaintOpenStyledReference(benchmark::State &state)
{
    PaintStyled(state, kOpenRows, true);
}
BENCHMARK(BM_PaintOpenStyledReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, whose constructor picks the platform plugin. It overrides a
    // value already set in the environment, so no window reaches a real screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // Ids 1 and 2 are the cameras that the rows and the cached records refer to through 1 + i % 2.
    Json::Value cameras;
    VTRYJson::Parse(R"({"cameras": [{"id": 1, "name": "Lobby", "camStatus": 1, "isStatusUnrecognized": false},
        {"id": 2, "name": "Loading Dock", "camStatus": 3, "isStatusUnrecognized": false}]})",
                    cameras);
    GlobalStore::GetSrcList()->UpdateCamList(cameras, true);
    benchmark::Initialize(&argc, argv);
    // Pairs are matched by benchmark name, so renaming a function means renaming it here.
    // BM_TabPushRebuild has no partner and gives only its own time and counters.
    BenchRatioReporter reporter({{"BM_PaintCollapsedCards", "BM_PaintCollapsedStyledReference"},
                                 {"BM_PaintOpenCards", "BM_PaintOpenStyledReference"},
                                 {"BM_RebuildTaskTab", "BM_RebuildBareModelReference"},
                                 {"BM_TabChooseRow", "BM_BareListChooseRow"},
                                 {"BM_TabExpandRow", "BM_BareListExpandRow"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
