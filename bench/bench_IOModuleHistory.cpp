// The I/O module port-event history over 10,000 records beside bare Qt doing the same work, in
// the same run:
//  - a page load (the first 50 records into the rows, to the list's next paint), a page turn (the next 50,
//  cycling over
//    the 200 pages) and one pushed batch of 1,000 records filtered against the shown view and
//    applied to the rows it changes, each through the history as the store's answer or the push
//    reaches it (counter step_ms: its longest GUI-thread step; a click must answer within 16 ms);
//  - the same on a bare QStandardItemModel filled with the same roles (its page load into a
//    shown QListView to its paint; the push filtered by server and time, rows found by id);
//  - painting 50 history rows, beside a QStyledItemDelegate painting the same texts;
//  - the clicks of the shown History tab: Search (its panel painted), a row (selected and
//    repainted) and Clear (its question shown), each to its first paint after the click
//    (counter step_ms: the longest step).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <string>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/iomodule/IOModuleHistoryDelegate.h"
#include "apps/iomodule/IOModuleHistoryFilter.h"
#include "apps/iomodule/IOModuleHistoryWidget.h"
#include "apps/iomodule/IOModuleUtils.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/itemview/BorvListView.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// With a page of 50 records this gives 200 pages, after which PageOf starts over.
constexpr int kRecords = 10000;
constexpr int kPage = IOModuleHistoryWidget::kPageSize;
constexpr int kPushed = 1000;
constexpr int kRowWidth = 900;
// Base of all timestamps: record 0 has kFirstTime + 10000 and record 9999 has kFirstTime + 1.
// BM_BarePush uses the same base for its time range, which holds every generated record.
constexpr long long kFirstTime = 1767230000;

// A record with every member the history reads, as the simulator's generated set writes them.
Json::Value HistoryRecord(int i)
{
    // The result depends on i alone, so Push can make a record of the first page again with the
    // same id and change just what it wants.
    Json::Value r(Json::objectValue);
    r["id"] = 1 + i;
    // The id and the name use the same remainder, so a module always has one name: records 0 and
    // 40 both give id 21 and "IO 1".
    r["iomodule_id"] = 21 + i % 40;
    r["iomodule_name"] = "IO " + std::to_string(i % 40 + 1);
    r["port_idx"] = i % 4;
    r["port_name"] = "Port " + std::to_string(i % 4);
    r["port_type"] = i % 2 == 0 ? 3 : 1;
    r["type"] = 1 + i % 4;
    // Times fall as i rises, so the list runs from the newest to the oldest.
    r["timestamp"] = Json::Int64(kFirstTime + 10000 - i);
    // Zero for every seventh record and 30 to 529 for the others, all below the 1000 and up that
    // Push writes.
    r["active_time"] = i % 7 == 0 ? 0 : 30 + i % 500;
    r["crvId"] = 0;
    // Only every third record has the camera members. The others lack them altogether, so readers
    // meet absent members as well as present ones.
    if (i % 3 == 0) {
        r["snapshot_medium"] = "";
        r["pairedCamCrvId"] = 0;
        r["pairedCamId"] = 1 + i % 8;
        r["pairedCamIdOnRec"] = 1 + i % 8;
    }
    return r;
}

// Built once at the first call and shared by both sides, so the history and the bare model load
// the very same records.
const RecordPtrList &AllRecords()
{
    static const RecordPtrList records = [] {
        RecordPtrList made;
        for (int i = 0; i < kRecords; ++i) {
            QSharedPointer<Record> record(new Record);
            record->data = HistoryRecord(i);
            made.append(record);
        }
        return made;
    }();
    return records;
}

RecordPtrList PageOf(int page)
{
    // The page number wraps, so callers may count up without end: page 203 becomes 3 and takes
    // records 150 to 199. Only the shared pointers are copied, not the JSON.
    return AllRecords().mid((page % (kRecords / kPage)) * kPage, kPage);
}

// A push of kPushed records: every tenth one a change of a record on the first page, the rest
// records of other servers or outside the view.
Json::Value Push(int round)
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["iomodLog"];
    list = Json::Value(Json::arrayValue);
    for (int i = 0; i < kPushed; ++i) {
        // i = 0, 10, ... 490 give records 0 to 49, and i = 500 starts over at 0. The 100 changes
        // thus reach each of the 50 rows twice, with equal contents. All others start past the
        // first page, as i = 1 gives record 51.
        Json::Value record = HistoryRecord(i % 10 == 0 ? (i / 10) % kPage : kPage + i);
        // Differs from round to round, so every push really changes its rows, and the last value
        // shows which push arrived.
        record["active_time"] = 1000 + round;
        if (i % 10 != 0) {
            record["crvId"] = 3;
        }
        list.append(record);
    }
    return data;
}

// Runs the event loop until done() holds and raises *longestCpu if a step took more. The caller's
// value is kept as a lower bound, so it must be initialized. Of the three figures RunSteps fills,
// only the last is used.
template <typename Done>
void Steps(Done done, double *longestCpu)
{
    double longest = 0;
    double total = 0;
    double cpu = 0;
    RunSteps(done, &longest, &total, &cpu);
    *longestCpu = std::max(*longestCpu, cpu);
}

// One widget for all history benchmarks, made at the first call and kept until the process ends.
// Its state carries over from one benchmark to the next, so whichever leaves the first page has to
// load it again.
IOModuleHistoryWidget &History()
{
    static IOModuleHistoryWidget *history = [] {
        auto *made = new IOModuleHistoryWidget(nullptr);
        made->resize(1000, 700);
        made->show();
        made->Activate();
        made->SlotHistoryLoad(nullptr, PageOf(0));
        // Works off the events that showing and filling post, so that the first timed round starts
        // from a settled window.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        return made;
    }();
    return *history;
}

// Runs the event loop until the widget has painted again after work(); the longest step,
// work()'s own step included.
template <typename Work>
double ClickToPaint(QWidget *painted, Work work)
{
    FirstPaintFilter filter;
    // Installed before work(), so a paint that happens inside it is seen too.
    painted->installEventFilter(&filter);
    double longest = 0;
    // work() runs outside the event loop, where Steps wouldn't count it, so it is timed here and
    // seeds the maximum: 5 ms of work followed by steps of 3 and 7 ms returns 7.
    const double start = ThreadCpuMs();
    work();
    longest = ThreadCpuMs() - start;
    Steps([&filter] { return filter.painted; }, &longest);
    painted->removeEventFilter(&filter);
    return longest;
}

// ---- The history ------------------------------------------------------------------------------------

void BM_HistoryPageLoad(benchmark::State &state)
{
    IOModuleHistoryWidget &history = History();
    double longest = 0;
    const RecordPtrList first = PageOf(0);
    for (auto _ : state) {
        // The viewport is watched, not the list view itself, because a scroll area's contents are
        // painted there.
        longest = std::max(longest, ClickToPaint(history.GetListView()->viewport(), [&history, &first] {
                               history.SlotHistoryLoad(nullptr, first);
                           }));
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryPageLoad)->Unit(benchmark::kMillisecond);

void BM_HistoryPageTurn(benchmark::State &state)
{
    IOModuleHistoryWidget &history = History();
    double longest = 0;
    // Starts on the second page, since the first is already shown.
    int page = 1;
    for (auto _ : state) {
        const RecordPtrList records = PageOf(page);
        // Starts after the page was cut out, so step_ms holds the history's own work. No paint is
        // waited for, unlike in the page load.
        const double start = ThreadCpuMs();
        history.SlotHistoryLoad(nullptr, records);
        longest = std::max(longest, ThreadCpuMs() - start);
        ++page;
    }
    // Puts the first page back for the benchmarks that share the widget.
    history.SlotHistoryLoad(nullptr, PageOf(0));
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryPageTurn)->Unit(benchmark::kMillisecond);

void BM_HistoryPush(benchmark::State &state)
{
    IOModuleHistoryWidget &history = History();
    // The push changes ids 1 to 50, so these rows must be the ones shown.
    history.SlotHistoryLoad(nullptr, PageOf(0));
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        // Building 1,000 JSON records is the benchmark's own work and is kept out of the time on
        // both sides.
        state.PauseTiming();
        const Json::Value push = Push(round);
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        history.UpdateWebSocketData(WS_CMD_IOMOD_LOG_UPDATE, push);
        longest = std::max(longest, ThreadCpuMs() - start);
        ++round;
    }
    // A push that was filtered out would look fast, so the first row is checked. round is one past
    // the last push here: after three rounds the row must hold 1002.
    if (history.GetModel()->item(0)->data(IOMOD_HIST_ROLE_ACTIVE_TIME).toInt() != 1000 + round - 1) {
        state.SkipWithError("the pushed change did not reach its row");
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryPush)->Unit(benchmark::kMillisecond);

// ---- The reference: a bare model with the same roles ---------------------------------------------------

const int kRoles[] = {IOMOD_HIST_ROLE_PORT_NAME,
                      IOMOD_HIST_ROLE_MODULE_NAME,
                      IOMOD_HIST_ROLE_EVENT_TYPE,
                      IOMOD_HIST_ROLE_ACTIVE_TIME,
                      IOMOD_HIST_ROLE_PORT_TYPE,
                      IOMOD_HIST_ROLE_TIMESTAMP,
                      IOMOD_HIST_ROLE_ID,
                      IOMOD_HIST_ROLE_SERVER_ID,
                      IOMOD_HIST_ROLE_SNAPSHOT,
                      IOMOD_HIST_ROLE_PAIRED_CAM_SERVER_ID,
                      IOMOD_HIST_ROLE_PAIRED_CAM_ID,
                      IOMOD_HIST_ROLE_PAIRED_CAM_ID_ON_REC};
// Read in step with kRoles, index by index: both have 12 entries, and a role added there needs its
// member at the same place here.
const char *const kMembers[] = {"port_name",       "iomodule_name",  "type",        "active_time",
                                "port_type",       "timestamp",      "id",          "crvId",
                                "snapshot_medium", "pairedCamCrvId", "pairedCamId", "pairedCamIdOnRec"};

void BareFill(QStandardItem *item, const Json::Value &record)
{
    for (size_t r = 0; r < sizeof(kRoles) / sizeof(kRoles[0]); ++r) {
        // On a const value a missing member reads as null and isn't added, so records without a
        // camera come through unchanged and get an invalid QVariant for those roles.
        const Json::Value &member = record[kMembers[r]];
        item->setData(member.isString()     ? QVariant(QString::fromStdString(member.asString()))
                      : member.isIntegral() ? QVariant(qlonglong(member.asLargestInt()))
                                            : QVariant(),
                      kRoles[r]);
    }
}

// Makes every item anew. The model takes ownership of the items, grows as setItem passes its last
// row, and deletes the old ones in removeRows.
void BareLoad(QStandardItemModel &model, const RecordPtrList &records)
{
    model.removeRows(0, model.rowCount());
    for (int i = 0; i < records.size(); ++i) {
        auto *item = new QStandardItem;
        BareFill(item, records.at(i)->data);
        model.setItem(i, 0, item);
    }
}

void BM_BarePageLoad(benchmark::State &state)
{
    // Into a shown bare list view, to its next paint, as the history's page load is timed.
    QStandardItemModel model;
    // Declared after the model, so it is destroyed first and never looks at a dead model.
    QListView view;
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    const RecordPtrList first = PageOf(0);
    BareLoad(model, first);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        // The returned step is dropped: only CPU time is compared with the history, and step_ms is
        // reported for the project's side.
        ClickToPaint(view.viewport(), [&model, &first] { BareLoad(model, first); });
    }
}
BENCHMARK(BM_BarePageLoad)->Unit(benchmark::kMillisecond);

// Fills the model without a view, as the history's page turn isn't followed to its paint either.
void BM_BarePageTurn(benchmark::State &state)
{
    QStandardItemModel model;
    int page = 1;
    for (auto _ : state) {
        const RecordPtrList records = PageOf(page);
        BareLoad(model, records);
        ++page;
    }
}
BENCHMARK(BM_BarePageTurn)->Unit(benchmark::kMillisecond);

void BM_BarePush(benchmark::State &state)
{
    QStandardItemModel model;
    BareLoad(model, PageOf(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Json::Value push = Push(round);
        state.ResumeTiming();
        // Points into push, which outlives the map within the round. Of two records with the same
        // id the later one stays, so the 100 that pass the filter leave 50 entries.
        QHash<qlonglong, const Json::Value *> byId;
        for (const Json::Value &record : push["iomodLog"]) {
            const long long time = JsonIn(record, "timestamp", 0LL);
            // A missing time reads as 0 and falls outside the range; the 900 records with crvId 3
            // are dropped by the server test.
            if (JsonIn(record, "crvId", 0) == 0 && time >= kFirstTime && time <= kFirstTime + kRecords) {
                byId.insert(JsonIn(record, "id", 0LL), &record);
            }
        }
        // One hash lookup for each of the 50 rows, instead of a search through the rows for each
        // pushed record.
        for (int row = 0; row < model.rowCount(); ++row) {
            QStandardItem *item = model.item(row);
            const auto found = byId.constFind(item->data(IOMOD_HIST_ROLE_ID).toLongLong());
            if (found != byId.constEnd()) {
                BareFill(item, *found.value());
            }
        }
        ++round;
    }
}
BENCHMARK(BM_BarePush)->Unit(benchmark::kMillisecond);

// ---- Painting rows -----------------------------------------------------------------------------------

QStandardItemModel &PaintRows()
{
    // Filled by the project's own function, so the delegate finds its data as in the real list.
    // The styled reference takes its texts from the same rows.
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        for (const QSharedPointer<Record> &record : PageOf(0)) {
            auto *item = new QStandardItem;
            IOModuleUtils::SetHistoryItemData(item, record->data);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_HistoryPaintRows(benchmark::State &state)
{
    QStandardItemModel &model = PaintRows();
    IOModuleHistoryDelegate delegate(nullptr, 0);
    // Made once outside the loop, so allocating the image isn't part of the painting time.
    QImage image(kRowWidth, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintRowsAtTop(&painter, delegate, model, model.rowCount(), kRowWidth);
    }
}
BENCHMARK(BM_HistoryPaintRows)->Unit(benchmark::kMillisecond);

void BM_HistoryPaintStyledReference(benchmark::State &state)
{
    // The same texts: the title with its event, the time, the active time and the port kind.
    QStandardItemModel &source = PaintRows();
    QStandardItemModel model;
    for (int row = 0; row < source.rowCount(); ++row) {
        const QModelIndex index = source.index(row, 0);
        // Four lines for each record, so 200 cells for 50 rows. They are composed before the loop,
        // so the reference is timed for painting finished texts only.
        const QStringList lines{
            IOModuleUtils::PortTitle(index.data(IOMOD_HIST_ROLE_PORT_NAME).toString(),
                                     index.data(IOMOD_HIST_ROLE_MODULE_NAME).toString()) +
                IOModuleHistoryDelegate::TitleSuffix(index),
            QDateTime::fromSecsSinceEpoch(index.data(IOMOD_HIST_ROLE_TIMESTAMP).toLongLong()).toString(),
            IOModuleHistoryDelegate::ActiveTimeText(index),
            IOModuleUtils::PortTypeText(index.data(IOMOD_HIST_ROLE_PORT_TYPE).toInt())};
        for (const QString &line : lines) {
            model.appendRow(new QStandardItem(line));
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 2, 20, 12);
    }
}
BENCHMARK(BM_HistoryPaintStyledReference)->Unit(benchmark::kMillisecond);

// ---- The clicks of the shown tab ---------------------------------------------------------------------

void BM_HistoryClickSearch(benchmark::State &state)
{
    IOModuleHistoryWidget &history = History();
    auto *button = qobject_cast<QPushButton *>(history.GetControl(QStringLiteral("filter")));
    double longest = 0;
    for (auto _ : state) {
        // The panel is watched, not the button: a repaint of the pressed button alone wouldn't
        // show that the panel had opened.
        longest = std::max(longest, ClickToPaint(history.GetFilter(), [button] { button->click(); }));
        state.PauseTiming();
        // Brings the panel and the button back to the closed state, so that the next click opens
        // the panel again. The events this causes are handled before the timing resumes.
        history.GetFilter()->hide();
        if (button->isChecked()) {
            button->setChecked(false);
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryClickSearch)->Unit(benchmark::kMillisecond);

void BM_HistoryClickRow(benchmark::State &state)
{
    IOModuleHistoryWidget &history = History();
    BorvListView *view = history.GetListView();
    double longest = 0;
    int row = 0;
    for (auto _ : state) {
        // Cycles through rows 0 to 4, so each click moves the selection and leaves something to
        // repaint. The point is in viewport coordinates, which is why the events go to the
        // viewport.
        const QPoint at = view->visualRect(history.GetModel()->index(row % 5, 0)).center();
        longest = std::max(longest, ClickToPaint(view->viewport(), [view, at] {
                               QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                                                 Qt::NoModifier);
                               QApplication::sendEvent(view->viewport(), &press);
                               // A release names the left button as its cause but no button as
                               // still held. sendEvent delivers both events at once, so their
                               // handling counts as the click's own step.
                               QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier);
                               QApplication::sendEvent(view->viewport(), &release);
                           }));
        ++row;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryClickRow)->Unit(benchmark::kMillisecond);

// Finds the question among the application's windows, because SlotClear hands nothing back.
// Returns null if no such box is visible.
BorvMsgWidget *ShownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void BM_HistoryClickClear(benchmark::State &state)
{
    IOModuleHistoryWidget &history = History();
    double longest = 0;
    for (auto _ : state) {
        // ClickToPaint doesn't fit here: the box exists only after the click, so the filter can be
        // installed no sooner than that.
        FirstPaintFilter filter;
        const double start = ThreadCpuMs();
        // Called by name and, being on the same thread, run directly, so the box can be looked for
        // on the next line. A name that doesn't match shows up as "no question".
        QMetaObject::invokeMethod(&history, "SlotClear");
        BorvMsgWidget *box = ShownBox();
        double step = ThreadCpuMs() - start;
        if (!box) {
            state.SkipWithError("no question");
            break;
        }
        box->installEventFilter(&filter);
        Steps([&filter] { return filter.painted; }, &step);
        longest = std::max(longest, step);
        state.PauseTiming();
        box->removeEventFilter(&filter);
        box->close();
        // If closing the box queues its deletion, this carries it out now, so old boxes don't pile
        // up for ShownBox to go through.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryClickClear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // Set before any benchmark runs, and so before History() makes the widget.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    // The three click benchmarks have no partner here; what they give is their own time and
    // step_ms. The names must match the registered functions.
    BenchRatioReporter reporter({{"BM_HistoryPageLoad", "BM_BarePageLoad"},
                                 {"BM_HistoryPageTurn", "BM_BarePageTurn"},
                                 {"BM_HistoryPush", "BM_BarePush"},
                                 {"BM_HistoryPaintRows", "BM_HistoryPaintStyledReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
