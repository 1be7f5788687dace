// The clicks of the shown POS device list over 300 devices (every status, connection and source;
// every third one paired with a camera), each timed to the end of the event-loop steps that
// follow it (counter step_ms: its longest GUI-thread step; a click must answer within 16 ms):
//  - the quiet reload a "POSUpdate" push brings (the rows rebuilt from the records with the open
//    rows kept, their layout and paint);
//  - a row's expand button (its on-screen display settings opened or closed, the list laid out
//    and painted again);
//  - a row chosen;
// beside the same on a bare QListView over a QStandardItemModel (the same roles from the same
// records; a row's size role toggled; a row chosen), in the same run;
//  - the Transactions window's device tab filled from a 500-device "Enum" reply (the rows, the
//    page count, the current row, the buttons) and painted, beside the bare list filled with the
//    same roles and painted.
//  - a screenful of transaction playlist rows (thumbnail or status picture, lock and recording
//    badges, duration, title, text on one line, More link) painted over 200 transactions, beside
//    QStyledItemDelegate painting the same model (each row's title and text, its thumbnail, the
//    same row height);
//  - the history tab's page of 50 transactions filled from a load (rows, selection kept, page
//    count, empty state, buttons) and painted, beside a bare QListView over a QStandardItemModel
//    filled with the same records' title and text and painted.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>
#include <QStandardItemModel>

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransRecord.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransactionWidget.h"
#include "webapi/BorvWebApiStore.h"
#include "apps/transactions/TransPosDefs.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvListView.h"

namespace {

constexpr int kDevices = 300;

// A device record with every member the list reads, as the simulator writes them. Paired devices
// name a disconnected camera, so that no snapshot is asked of a server the benchmark has not.
Json::Value Device(int i)
{
    Json::Value r(Json::objectValue);
    r["id"] = 100 + i;
    r["crv_id"] = i % 3;
    r["id_on_rec_server"] = 1 + i;
    r["name"] = "Till " + std::to_string(i + 1);
    r["enable"] = i % 11 != 0;
    r["status"] = i % 10;
    r["trans_source"] = i % 3;
    r["connector"] = i % 3;
    r["host"] = "127.0.0.1";
    r["port"] = 9100 + i;
    r["pairedcam_enable"] = i % 3 == 0;
    r["pairedcam_id"] = i % 3 == 0 ? 2 : 0;
    r["osd_position"] = i % 2;
    r["osd_textalign"] = i % 3;
    r["osd_fontsize"] = 12 + 2 * (i % 3);
    r["osd_fontstyle"] = i % 2;
    r["osd_fontcolor"] = "#00FF00";
    r["osd_bg_color"] = "#202020";
    r["osd_bg_trans"] = i % 101;
    VTRYJson::Parse(R"({"begin": {"pattern": "\u0002", "match_type": 1}, "complete": {"pattern": "TOTAL",
        "match_type": 1}, "cancel": {"pattern": "VOID", "match_type": 1}, "text_rule": []})",
                    r["pos_parsing_rule"]);
    return r;
}

const Json::Value &Records()
{
    static const Json::Value records = [] {
        Json::Value made(Json::arrayValue);
        for (int i = 0; i < kDevices; ++i)
            made.append(Device(i));
        return made;
    }();
    return records;
}

// Times one call and the event-loop steps that follow until nothing is left to do.
template <typename Click>
void Answer(Click click, double *longest)
{
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    int idle = 0;
    double wall = 0;
    double total = 0;
    double cpu = 0;
    RunSteps([&idle] { return ++idle > 3; }, &wall, &total, &cpu);
    *longest = std::max(*longest, cpu);
}

void Settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// The shown device list as the Transactions window holds it.
struct ShownList
{
    ShownList()
    {
        delegate = new TransListDelegate(&view);
        view.SetItemDelegate(delegate);
        view.setModel(&model);
        Reload();
        view.resize(1000, 700);
        view.show();
        Settle();
    }
    // What a "POSUpdate" reload does with the reply: the rows again, the open ones kept open.
    void Reload()
    {
        QSet<int> expanded;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data(POS_IDX_EXPANDED).toBool())
                expanded.insert(index.data(POS_IDX_ID).toInt());
        }
        model.removeRows(0, model.rowCount());
        for (const Json::Value &record : Records()) {
            QStandardItem *item = TransListPage::CreateStandItem(record);
            if (expanded.contains(item->data(POS_IDX_ID).toInt()))
                item->setData(true, POS_IDX_EXPANDED);
            model.appendRow(item);
        }
    }
    // What the expand button does.
    void Toggle(int row)
    {
        const QModelIndex index = model.index(row, 0);
        model.setData(index, !index.data(POS_IDX_EXPANDED).toBool(), POS_IDX_EXPANDED);
        view.UpdateExpList();
    }
    QStandardItemModel model;
    BorvListView view;
    TransListDelegate *delegate = nullptr;
};

ShownList &Shown()
{
    static ShownList *shown = new ShownList;
    return *shown;
}

// The bare list: the same roles from the same records, each row a size role.
struct BareList
{
    BareList()
    {
        Reload();
        view.setModel(&model);
        view.resize(1000, 700);
        view.show();
        Settle();
    }
    void Reload()
    {
        model.removeRows(0, model.rowCount());
        for (const Json::Value &record : Records()) {
            auto *item = new QStandardItem(QString::fromStdString(JsonIn(record, "name", "")));
            int role = Qt::UserRole;
            for (const char *key : {"baudrate", "connector", "databits", "crv_id", "id", "id_on_rec_server",
                                    "osd_position", "osd_fontsize", "osd_fontstyle", "osd_textalign", "osd_bg_trans",
                                    "pairedcam_id", "pairedcam_stream", "paritycheck", "port", "status", "stopbits",
                                    "trans_source", "osd_keep_seconds", "osd_clear_trigger"}) {
                item->setData(JsonIn(record, key, 0), role++);
            }
            for (const char *key : {"enable", "osd_enable", "pairedcam_enable"})
                item->setData(JsonIn(record, key, false), role++);
            for (const char *key : {"encoding", "host", "osd_fontcolor", "osd_bg_color", "osd_clear_trigger_text",
                                    "omit_segments"}) {
                item->setData(QString::fromStdString(JsonIn(record, key, "")), role++);
            }
            item->setData(QString::fromStdString(VTRYJson::Write(record["pos_parsing_rule"], true)), role++);
            item->setData(QSize(800, 68), Qt::SizeHintRole);
            model.appendRow(item);
        }
    }
    QStandardItemModel model;
    QListView view;
};

BareList &Bare()
{
    static BareList *bare = new BareList;
    return *bare;
}

void BM_DeviceListReload(benchmark::State &state)
{
    ShownList &shown = Shown();
    shown.Toggle(1);
    double longest = 0;
    for (auto _ : state)
        Answer([&] { shown.Reload(); }, &longest);
    if (!shown.model.index(1, 0).data(POS_IDX_EXPANDED).toBool())
        state.SkipWithError("the open row did not stay open");
    shown.Toggle(1);
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_DeviceListReload)->Unit(benchmark::kMillisecond);

void BM_BareListReload(benchmark::State &state)
{
    BareList &bare = Bare();
    double longest = 0;
    for (auto _ : state)
        Answer([&] { bare.Reload(); }, &longest);
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareListReload)->Unit(benchmark::kMillisecond);

void BM_DeviceRowExpand(benchmark::State &state)
{
    ShownList &shown = Shown();
    double longest = 0;
    for (auto _ : state)
        Answer([&] { shown.Toggle(2); }, &longest);
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_DeviceRowExpand)->Unit(benchmark::kMillisecond);

void BM_BareRowExpand(benchmark::State &state)
{
    BareList &bare = Bare();
    double longest = 0;
    bool open = false;
    for (auto _ : state) {
        open = !open;
        Answer([&] { bare.model.setData(bare.model.index(2, 0), QSize(800, open ? 258 : 68), Qt::SizeHintRole); },
               &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareRowExpand)->Unit(benchmark::kMillisecond);

void BM_DeviceRowChoose(benchmark::State &state)
{
    ShownList &shown = Shown();
    double longest = 0;
    int row = 0;
    for (auto _ : state) {
        row = (row + 7) % 10;
        Answer([&] { shown.view.selectionModel()->select(shown.model.index(row, 0), QItemSelectionModel::ClearAndSelect); },
               &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_DeviceRowChoose)->Unit(benchmark::kMillisecond);

void BM_BareRowChoose(benchmark::State &state)
{
    BareList &bare = Bare();
    double longest = 0;
    int row = 0;
    for (auto _ : state) {
        row = (row + 7) % 10;
        Answer([&] { bare.view.selectionModel()->select(bare.model.index(row, 0), QItemSelectionModel::ClearAndSelect); },
               &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareRowChoose)->Unit(benchmark::kMillisecond);

RecordPtrList Reply500()
{
    RecordPtrList records;
    for (int i = 0; i < 500; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data = Device(i);
        records.append(record);
    }
    return records;
}

void BM_DeviceTabFill500(benchmark::State &state)
{
    static TransactionWidget *window = [] {
        auto *made = new TransactionWidget(0, nullptr);
        made->resize(1000, 700);
        made->show();
        Settle();
        return made;
    }();
    const RecordPtrList records = Reply500();
    double longest = 0;
    for (auto _ : state)
        Answer([&] { window->GetListPage()->SlotUpdateEnumData(nullptr, records); }, &longest);
    if (window->GetListPage()->GetModel()->rowCount() != 500)
        state.SkipWithError("the rows did not come");
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_DeviceTabFill500)->Unit(benchmark::kMillisecond);

void BM_BareListFill500(benchmark::State &state)
{
    static BareList *bare = new BareList;
    const RecordPtrList records = Reply500();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                bare->model.removeRows(0, bare->model.rowCount());
                for (const QSharedPointer<Record> &record : records) {
                    auto *item = new QStandardItem(QString::fromStdString(JsonIn(record->data, "name", "")));
                    int role = Qt::UserRole;
                    for (const char *key : {"baudrate", "connector", "databits", "crv_id", "id", "id_on_rec_server",
                                            "osd_position", "osd_fontsize", "osd_fontstyle", "osd_textalign",
                                            "osd_bg_trans", "pairedcam_id", "pairedcam_stream", "paritycheck", "port",
                                            "status", "stopbits", "trans_source", "osd_keep_seconds",
                                            "osd_clear_trigger"}) {
                        item->setData(JsonIn(record->data, key, 0), role++);
                    }
                    item->setData(QSize(800, 68), Qt::SizeHintRole);
                    bare->model.appendRow(item);
                }
                bare->view.setCurrentIndex(bare->model.index(0, 0));
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareListFill500)->Unit(benchmark::kMillisecond);

// A transaction as the simulator writes it: every status, every fifth locked, every seventh
// still recording, every third without video, two to six lines of text with control characters.
Json::Value Transaction(int i)
{
    Json::Value r(Json::objectValue);
    r["id"] = 1 + i;
    r["crvId"] = 0;
    r["pos_id"] = 100 + i % 7;
    r["status"] = 1 + i % 3;
    r["lock"] = i % 5 == 0;
    r["recording"] = i % 7 == 0;
    r["begin_tmstmp"] = 1767258000 + 600 * i;
    if (i % 3 != 0) {
        r["eventId"] = 10 + i;
        r["startOffset"] = 10;
        r["customEndTime"] = 60 + 97 * i;
    }
    Json::Value &lines = r["content"] = Json::Value(Json::arrayValue);
    for (int line = 0; line < 2 + i % 5; ++line) {
        Json::Value entry(Json::objectValue);
        entry["content"] = (line == 0 ? "\u0002Item " : "Item\t") + std::to_string(line) + " 2.50\r\n";
        lines.append(entry);
    }
    return r;
}

// The playlist rows' model (the same for both lists), in the view that paints it: the own rows
// or QStyledItemDelegate at the own rows' height.
struct PlaylistRows
{
    PlaylistRows(bool own, int height)
    {
        QPixmap thumbnail(100, 56);
        thumbnail.fill(QColor(60, 90, 120));
        for (int i = 0; i < 200; ++i) {
            auto *item = new QStandardItem;
            TransRecord::CvtJsonValToStdItem(item, Transaction(i));
            item->setData(QStringLiteral("Till %1").arg(1 + i % 7), TRANS_ROLE_POS_NAME);
            if (i % 2 == 0)
                item->setData(thumbnail, Qt::DecorationRole);
            model.appendRow(item);
            // What the reference paints: the same title and text.
            const QModelIndex made = model.index(model.rowCount() - 1, 0);
            item->setData(TransPlayListDelegate::TitleText(made) + QLatin1Char('\n') +
                              TransPlayListDelegate::OneLineText(made),
                          Qt::DisplayRole);
            if (!own)
                item->setData(QSize(800, height), Qt::SizeHintRole);
        }
        view.setModel(&model);
        if (own)
            view.SetItemDelegate(new TransPlayListDelegate(&view));
        else
            view.setItemDelegate(new QStyledItemDelegate(&view));
        view.resize(1000, 700);
        view.show();
        Settle();
        rowHeight = view.sizeHintForRow(0);
    }
    QStandardItemModel model;
    BorvListView view;
    int rowHeight = 0;
};

void PaintScreenful(benchmark::State &state, bool own)
{
    static PlaylistRows *ownRows = new PlaylistRows(true, 0);
    static PlaylistRows *styled = new PlaylistRows(false, ownRows->rowHeight);
    PlaylistRows *shown = own ? ownRows : styled;
    double longest = 0;
    int top = 0;
    for (auto _ : state) {
        // A scroll by a screenful, then the paint of what shows.
        top = (top + 11) % 180;
        Answer(
            [&] {
                shown->view.scrollTo(shown->model.index(top, 0), QAbstractItemView::PositionAtTop);
                shown->view.viewport()->repaint();
            },
            &longest);
    }
    if (own && TransPlayListDelegate::MoreRectOf(shown->model.index(top, 0)).isNull())
        state.SkipWithError("the rows were not painted");
    state.counters["step_ms"] = longest;
    state.counters["row_px"] = shown->rowHeight;
}

void BM_PlaylistRowsPaint(benchmark::State &state)
{
    PaintScreenful(state, true);
}
BENCHMARK(BM_PlaylistRowsPaint)->Unit(benchmark::kMillisecond);

void BM_StyledRowsPaint(benchmark::State &state)
{
    PaintScreenful(state, false);
}
BENCHMARK(BM_StyledRowsPaint)->Unit(benchmark::kMillisecond);

RecordPtrList History50()
{
    RecordPtrList records;
    for (int i = 0; i < 50; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data = Transaction(i);
        records.append(record);
    }
    return records;
}

void BM_HistoryPageFill50(benchmark::State &state)
{
    static TransHistoryPage *page = [] {
        auto *made = new TransHistoryPage(nullptr);
        made->resize(1000, 700);
        made->show();
        Settle();
        return made;
    }();
    const RecordPtrList records = History50();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                page->SlotUpdateEnumData(nullptr, records);
                page->repaint();
            },
            &longest);
    }
    if (page->GetModel()->rowCount() != 50)
        state.SkipWithError("the rows did not come");
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_HistoryPageFill50)->Unit(benchmark::kMillisecond);

void BM_BareHistoryFill50(benchmark::State &state)
{
    static QStandardItemModel *model = new QStandardItemModel;
    static QListView *view = [] {
        auto *made = new QListView;
        made->setModel(model);
        made->resize(1000, 700);
        made->show();
        Settle();
        return made;
    }();
    const RecordPtrList records = History50();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                model->removeRows(0, model->rowCount());
                for (const QSharedPointer<Record> &record : records) {
                    QString text;
                    const Json::Value *lines = VTRYJson::FindMember(record->data, "content");
                    if (lines && lines->isArray()) {
                        for (const Json::Value &line : *lines)
                            text += QString::fromStdString(JsonIn(line, "content", "")) + QLatin1Char(' ');
                    }
                    auto *item = new QStandardItem(QString::number(JsonIn(record->data, "begin_tmstmp", 0)) +
                                                   QLatin1Char('\n') + text);
                    item->setData(JsonIn(record->data, "id", 0), Qt::UserRole);
                    item->setData(JsonIn(record->data, "lock", false), Qt::UserRole + 1);
                    item->setData(QSize(800, 64), Qt::SizeHintRole);
                    model->appendRow(item);
                }
                view->repaint();
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareHistoryFill50)->Unit(benchmark::kMillisecond);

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
    Json::Value cameras;
    VTRYJson::Parse(R"({"cameras": [{"id": 2, "name": "Loading Dock", "camStatus": 3, "isStatusUnrecognized": false}]})",
                    cameras);
    GlobalStore::GetSrcList()->UpdateCamList(cameras, true);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_DeviceListReload", "BM_BareListReload"},
                                 {"BM_DeviceRowExpand", "BM_BareRowExpand"},
                                 {"BM_DeviceRowChoose", "BM_BareRowChoose"},
                                 {"BM_DeviceTabFill500", "BM_BareListFill500"},
                                 {"BM_PlaylistRowsPaint", "BM_StyledRowsPaint"},
                                 {"BM_HistoryPageFill50", "BM_BareHistoryFill50"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
