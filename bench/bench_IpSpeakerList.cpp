// The IP speaker helpers and rows beside bare work doing the same, in the same run:
//  - the media descriptions of 1,000 speakers' paired cameras filled from the source list
//    (SpeakerUtils::BuildMediaInfoFromSrcList), beside reading the same members from the cameras'
//    JSON records with JsonIn and the stream-profile parser;
//  - painting 50 expanded speaker rows (IpSpeakerListDelegate), beside a QStyledItemDelegate
//    painting the same texts;
//  - the list's clicks over 1,000 speakers, as the list widget answers them: an entry's load
//    (the rows made anew), the refresh a command or a push brings (the rows filled in place), a
//    row chosen (the button rules over the selection) and a row's expand button; each reports
//    its longest GUI-thread step (counter step_ms; a click must answer within 16 ms). Beside
//    them the same on a bare QListView over a QStandardItemModel with the same roles (rows set
//    from the records, rows rewritten, a selection enabling three buttons by the selected rows'
//    status, one row's size role toggled);
//  - the group editor's speaker picker over 1,000 speakers (IpSpeakerSelectWidget): the speakers
//    of other groups hidden (every second one) and the tree filtered by a text and cleared
//    again, beside a bare QTreeWidget of 1,000 items hiding the same items and hiding the items
//    that do not hold the text;
//  - 500 broadcast tasks loaded into the broadcast tab (IpSpeakerBroadcastWidget::ApplyTasks:
//    read, rows made with their target and pattern texts), beside a bare QStandardItemModel
//    given the same roles from the same records with JsonIn;
//  - painting 200 broadcast rows, half of them expanded (the time lines of tasks, the weekly
//    strips of schedules; IpSpeakerBroadcastListDelegate), beside a QStyledItemDelegate painting
//    the same texts;
//  - a broadcast's speakers page built for 20 servers of 50 speakers and every server's "All
//    speakers" ticked (IpSpeakerBroadcastPageDevice; the longest step of the ticking is counter
//    step_ms), beside a bare QStandardItemModel given the same rows, then every server's
//    speakers set checked.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <string>

#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeWidget>
#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/ipspeaker/IpSpeakerBroadcastListDelegate.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerRules.h"
#include "apps/ipspeaker/IpSpeakerSearchWin.h"
#include "apps/ipspeaker/IpSpeakerSearcher.h"
#include "apps/ipspeaker/IpSpeakerSelectWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

// Also the number of cameras: Cameras() makes one per speaker, and the loops look up ids 1 to
// 1000.
constexpr int kSpeakers = 1000;
constexpr int kPaintRows = 50;
constexpr int kRowWidth = 900;
constexpr int kListSpeakers = 1000;
constexpr int kPickerSpeakers = 1000;
constexpr int kTasks = 500;
constexpr int kBroadcastRows = 200;
// 20 servers of 50 speakers give 1,000 speakers, the same total as in the list and the picker.
constexpr int kDeviceServers = 20;
constexpr int kServerSpeakers = 50;

// A host camera with three streams, as the camera list sends it.
Json::Value Camera(int i)
{
    Json::Value c(Json::objectValue);
    // Ids start at 1, which is why BM_BuildMediaInfo asks for 1 + i.
    c["id"] = 1 + i;
    c["name"] = "Camera " + std::to_string(i + 1);
    c["isStatusUnrecognized"] = false;
    c["port"] = 5000;
    // 11 is 8 + 2 + 1. The reference tests the 8 together with a non-zero audioType, so each of
    // these cameras counts as having audio.
    c["privilege"] = 11;
    c["audioType"] = 2;
    c["camVideoType"] = "H.264";
    c["camStatus"] = 1;
    c["video_rotation"] = i % 4;
    c["blThirdStream"] = true;
    c["defLiveProfile"] = 1;
    for (int type = 0; type < 3; ++type) {
        Json::Value stream(Json::objectValue);
        stream["type"] = type;
        // The type counts from 0 and stmNo from 1, so type 2, the 640x360 stream, is number 3.
        stream["stmNo"] = type + 1;
        stream["resolution"] = type == 0 ? "1920x1080" : type == 1 ? "1280x720" : "640x360";
        stream["fps"] = 25;
        stream["camPath"] = "cnRzcDovL2NhbS8x";
        c["stm_info"].append(stream);
    }
    return c;
}

// Built once on first use and then shared, so both media benchmarks read identical records.
const Json::Value &Cameras()
{
    static const Json::Value list = [] {
        Json::Value made(Json::objectValue);
        for (int i = 0; i < kSpeakers; ++i) {
            made["cameras"].append(Camera(i));
        }
        return made;
    }();
    return list;
}

void BM_BuildMediaInfo(benchmark::State &state)
{
    // The store takes in the cameras before the loop starts, so only the lookups and the filling
    // of the descriptions are timed.
    GlobalStore::GetSrcList()->UpdateCamList(Cameras(), true);
    for (auto _ : state) {
        for (int i = 0; i < kSpeakers; ++i) {
            sMediaInfo info;
            SpeakerUtils::BuildMediaInfoFromSrcList(1 + i, info);
            // Keeps the compiler from dropping a result that nobody reads.
            benchmark::DoNotOptimize(info.streamInfo.stmProfiles.size());
        }
    }
}
BENCHMARK(BM_BuildMediaInfo)->Unit(benchmark::kMillisecond);

void BM_ReadJsonReference(benchmark::State &state)
{
    // Fetched before the loop, so building the records is never part of the timing.
    const Json::Value &cameras = Cameras()["cameras"];
    for (auto _ : state) {
        for (const Json::Value &camera : cameras) {
            sMediaInfo info;
            info.cameraId = JsonIn(camera, "id", 0);
            info.serverPort = JsonIn(camera, "port", 0);
            // A record without a privilege falls back to 3, which lacks the 8 and so means no
            // audio on the next line.
            info.privilege = JsonIn(camera, "privilege", 3);
            info.hasAudio = (info.privilege & 8) != 0 && JsonIn(camera, "audioType", 0) != 0;
            info.videoRotation = JsonIn(camera, "video_rotation", 0);
            info.lvInfo.status = JsonIn(camera, "camStatus", 0);
            ParseStmInfo(info, camera);
            benchmark::DoNotOptimize(info.streamInfo.stmProfiles.size());
        }
    }
}
BENCHMARK(BM_ReadJsonReference)->Unit(benchmark::kMillisecond);

// The delegate benchmark and its reference both read this one model, so the texts they paint come
// from the same records. It lives until the process ends.
QStandardItemModel &PaintRows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        for (int i = 0; i < kPaintRows; ++i) {
            Json::Value record(Json::objectValue);
            record["id"] = 1 + i;
            record["name"] = "Speaker " + std::to_string(i + 1);
            // Cycles through 0 to 11, so the 50 rows show a mix of states rather than one repeated
            // text. Row 13 has status 1 and is therefore also the one marked as not enabled two
            // lines below.
            record["status"] = i % 12;
            // Rows 0, 7, 14 and so on carry the flag. As 7 and 12 share no factor, it meets
            // varying statuses.
            record["statusFlags"] = i % 7 == 0 ? 0x10 : 0;
            record["enabled"] = i % 12 != 1;
            record["hostname"] = "127.0.1." + std::to_string(i + 1);
            record["port"] = 80;
            record["model"] = "SX-10";
            record["audioType"] = i % 7;
            record["pairedCamEnabled"] = true;
            record["pairedCamId"] = 1 + i;
            auto *item = new QStandardItem;
            IpSpeakerRules::FillItem(item, record);
            // Every row is expanded, so the delegate also paints the two extra lines that the
            // reference counts in.
            item->setData(true, IPSPK_ROLE_EXPANDED);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_PaintRows(benchmark::State &state)
{
    QStandardItemModel &model = PaintRows();
    IpSpeakerListDelegate delegate(nullptr);
    // One image and one painter serve the whole run, so allocating them is not measured.
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintRowsAtTop(&painter, delegate, model, kPaintRows, kRowWidth);
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts: the title with its status, address, paired camera, server, and the two
    // expanded lines with their values; the same icon for each row.
    QStandardItemModel &source = PaintRows();
    QStandardItemModel model;
    // Loaded once and set on each item, so the loop draws a ready pixmap.
    const QPixmap icon(IpSpeakerListDelegate::GetIconPath(0));
    for (int row = 0; row < kPaintRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        const IpSpeakerListDelegate::StatusInfo status = IpSpeakerListDelegate::GetStatusInfo(
            index.data(IPSPK_ROLE_STATUS).toInt(), index.data(IPSPK_ROLE_STATUS_FLAGS).toInt(), false);
        const QStringList values = IpSpeakerListDelegate::ExpandedValuesOf(index);
        // value() returns an empty string where a row has too few expanded values, so every row
        // still yields eight lines: 400 items for the 50 rows.
        const QStringList lines{index.data(IPSPK_ROLE_NAME).toString() + QStringLiteral(" - ") + status.text,
                                IpSpeakerListDelegate::DescOf(index),
                                IpSpeakerListDelegate::TitleRightOf(index),
                                IpSpeakerListDelegate::DescRightOf(index),
                                QStringLiteral("Model"),
                                values.value(0),
                                QStringLiteral("Audio format"),
                                values.value(1)};
        for (const QString &line : lines) {
            auto *item = new QStandardItem(line);
            item->setData(icon, Qt::DecorationRole);
            model.appendRow(item);
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        // The texts were worked out before the loop. The reference therefore pays for drawing
        // only, while the delegate also derives its texts from the roles as it paints.
        PaintCellColumn(&painter, delegate, model, kRowWidth / 2, 20, 8);
    }
}
BENCHMARK(BM_PaintStyledReference)->Unit(benchmark::kMillisecond);

// ---- The list's clicks ------------------------------------------------------------------------

// A speaker record with every member the list reads, as "Enum" sends it; normal (the entry the
// list shows before any tree choice), status flags and servers cycled, no paired camera (the
// snapshots are network work, not the click's).
Json::Value ListRecord(int i, int round = 0)
{
    Json::Value r(Json::objectValue);
    r["id"] = 1 + i;
    // Only the name depends on the round: even rounds give "Speaker 1", odd ones "Speaker 1 B".
    // Ids and count stay equal, which lets a reload keep its rows.
    r["name"] = "Speaker " + std::to_string(i + 1) + (round % 2 == 1 ? " B" : "");
    r["status"] = 0;
    r["statusFlags"] = i % 9 == 0 ? 0x04 : 0;
    r["enabled"] = true;
    r["vendor"] = "Acoustra";
    r["model"] = "AC-" + std::to_string(i % 5);
    // The last part runs from 1 to 250 and then repeats, so four speakers share each host name.
    // The ids tell them apart.
    r["hostname"] = "127.0.2." + std::to_string(i % 250 + 1);
    r["port"] = 80;
    r["username"] = "admin";
    r["password"] = "pw";
    r["audioType"] = i % 7;
    r["pairedCamEnabled"] = false;
    r["pairedCamId"] = 0;
    // Owners are 0, 2 and 4. Index 4 gives owner 2.
    r["ownerCrvId"] = (i % 3) * 2;
    // Zero exactly where the owner is 0, that is for the host's own speakers; the others carry a
    // number from their server.
    r["idOnRecServer"] = i % 3 == 0 ? 0 : i;
    return r;
}

// Makes new records at each call, so callers build their lists before the timed loop. The id is
// stored twice, as a number in the data and as text in the record.
RecordPtrList ListRecords(int round)
{
    RecordPtrList records;
    for (int i = 0; i < kListSpeakers; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data = ListRecord(i, round);
        record->id = std::to_string(i + 1);
        records.append(record);
    }
    return records;
}

// Runs the event loop until done, noting the longest step's CPU time.
template <typename Done>
void Steps(Done done, double *longestCpu)
{
    // RunSteps fills all three values. Only the CPU figure is kept, because wall time would
    // include the sleeping of the event loop.
    double longest = 0;
    double total = 0;
    double cpu = 0;
    RunSteps(done, &longest, &total, &cpu);
    *longestCpu = std::max(*longestCpu, cpu);
}

// The four list benchmarks share this widget and it is never deleted. Rows, selection and expanded
// state carry over from one to the next, so those that depend on the content load round 0 first.
IpSpeakerListWidget &List()
{
    static IpSpeakerListWidget *list = [] {
        auto *made = new IpSpeakerListWidget(nullptr);
        made->resize(1000, 700);
        made->show();
        made->SlotLoad(nullptr, ListRecords(0));
        // Several passes let the first layout and paint finish before anything is timed.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        return made;
    }();
    return *list;
}

// Times one call and the event-loop steps that follow until nothing is left to do.
template <typename Click>
void Answer(Click click, double *longest)
{
    // The direct call is one step by itself. The event-loop steps that follow are compared with it
    // through the same longest value, so a click that defers its work does not look cheap.
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    // The condition turns true at its fourth test, so the number of steps stays bounded even if
    // something keeps posting events.
    int idle = 0;
    Steps([&idle] { return ++idle > 3; }, longest);
}

void BM_ListLoadEntry(benchmark::State &state)
{
    IpSpeakerListWidget &list = List();
    const RecordPtrList full = ListRecords(0);
    // The first 500 records. The list copies shared pointers, so both lists refer to the same
    // records.
    const RecordPtrList fewer = full.mid(0, kListSpeakers / 2);
    double longest = 0;
    for (auto _ : state) {
        // Another count of records: the rows are made anew, each time.
        Answer([&] { list.SlotLoad(nullptr, fewer); }, &longest);
        // One iteration is two loads, 500 rows and then 1,000, so the reported time covers both.
        // Ending on the full list leaves 1,000 rows for the benchmarks that follow.
        Answer([&] { list.SlotLoad(nullptr, full); }, &longest);
    }
    // The maximum over all iterations, not a mean: a single slow step decides it.
    state.counters["step_ms"] = longest;
    state.counters["rows"] = list.GetModel()->rowCount();
}
BENCHMARK(BM_ListLoadEntry)->Unit(benchmark::kMillisecond);

void BM_ListRefreshInPlace(benchmark::State &state)
{
    IpSpeakerListWidget &list = List();
    // Brings the shared list back to 1,000 rows with the names of round 0, whatever ran before.
    // The loop's first load then really changes each name.
    list.SlotLoad(nullptr, ListRecords(0));
    const RecordPtrList renamed = ListRecords(1);
    const RecordPtrList back = ListRecords(0);
    double longest = 0;
    for (auto _ : state) {
        Answer([&] { list.SlotLoad(nullptr, renamed); }, &longest);
        // Going back to the old names makes each load a real change. Loading the same records
        // twice would leave the rows with nothing new to show.
        Answer([&] { list.SlotLoad(nullptr, back); }, &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListRefreshInPlace)->Unit(benchmark::kMillisecond);

void BM_ListChooseRow(benchmark::State &state)
{
    IpSpeakerListWidget &list = List();
    list.SlotLoad(nullptr, ListRecords(0));
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        // Rounds 0, 1 and 28 choose ids 1, 38 and 37. As 37 and 1000 share no factor, all the ids
        // come up before one repeats, so no click lands on the row already chosen.
        const int id = 1 + (round * 37) % kListSpeakers;
        Answer([&] { list.SelectSpeaker(id); }, &longest);
        // Reads the button's state after the click, so the result of the button rules is used.
        benchmark::DoNotOptimize(list.GetDeleteButton()->isEnabled());
        ++round;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListChooseRow)->Unit(benchmark::kMillisecond);

void BM_ListExpandRow(benchmark::State &state)
{
    IpSpeakerListWidget &list = List();
    list.SlotLoad(nullptr, ListRecords(0));
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        // Taken anew in each round, since a plain QModelIndex must not be kept across changes to
        // the model.
        const QModelIndex index = list.GetModel()->index((round * 37) % kListSpeakers, 0);
        Answer([&] { list.SlotExpandBtnClicked(index); }, &longest);
        // The second click folds the row again, so each round starts with the same layout and the
        // time covers an opening and a closing.
        Answer([&] { list.SlotExpandBtnClicked(index); }, &longest);
        ++round;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListExpandRow)->Unit(benchmark::kMillisecond);

// The bare form: a QListView over a QStandardItemModel with the same roles.
struct BareList
{
    QWidget window;
    // A member and also a child of window. Declared after it, the view is destroyed first and
    // leaves the window's child list, so it is not deleted twice.
    QListView view{&window};
    QStandardItemModel model;
    QPushButton buttons[3];
    BareList()
    {
        window.resize(1000, 700);
        view.resize(1000, 650);
        // Must come before the connection below: setModel() gives the view a new selection model,
        // and a connection to the earlier one would stay silent.
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
            // Both flags start false, so an empty selection disables all three buttons.
            bool normal = false;
            bool any = false;
            for (const QModelIndex &index : view.selectionModel()->selectedIndexes()) {
                any = true;
                normal = normal || index.data(IPSPK_ROLE_STATUS).toInt() == 0;
            }
            buttons[0].setEnabled(any);
            buttons[1].setEnabled(normal);
            // Needs a selection without any row of status 0. The records used here all have status
            // 0, so this button stays disabled while the other two follow the selection.
            buttons[2].setEnabled(any && !normal);
        });
        window.show();
    }
    // Serves new and existing rows. On an item not yet in a model the calls signal nothing; on one
    // that is, each changed value sends a change signal, while an equal value sends none.
    void Fill(QStandardItem *item, const Json::Value &record)
    {
        item->setText(QString::fromStdString(JsonIn(record, "name", "")));
        item->setData(JsonIn(record, "id", 0), IPSPK_ROLE_ID);
        item->setData(JsonIn(record, "status", 0), IPSPK_ROLE_STATUS);
        item->setData(JsonIn(record, "statusFlags", 0), IPSPK_ROLE_STATUS_FLAGS);
        item->setData(QString::fromStdString(JsonIn(record, "hostname", "")), IPSPK_ROLE_HOSTNAME);
        item->setData(JsonIn(record, "port", 0), IPSPK_ROLE_PORT);
        item->setData(QString::fromStdString(JsonIn(record, "model", "")), IPSPK_ROLE_MODEL);
        item->setData(JsonIn(record, "audioType", 0), IPSPK_ROLE_AUDIO_TYPE);
        item->setData(JsonIn(record, "ownerCrvId", 0), IPSPK_ROLE_OWNER_CRV_ID);
    }
    void Load(const RecordPtrList &records)
    {
        // Removing the old rows deletes their items and drops the selection. Both are part of the
        // measured load.
        model.removeRows(0, model.rowCount());
        for (const QSharedPointer<Record> &record : records) {
            auto *item = new QStandardItem;
            // Filled before it is appended, so the view hears of one inserted row and not of nine
            // separate roles.
            Fill(item, record->data);
            model.appendRow(item);
        }
    }
    void Refresh(const RecordPtrList &records)
    {
        // Stops at the shorter of the two, so extra records are ignored and extra rows keep their
        // content. Between rounds 0 and 1 only the text differs, so each row signals one change.
        for (int row = 0; row < records.size() && row < model.rowCount(); ++row) {
            Fill(model.item(row), records.at(row)->data);
        }
    }
};

// The counterpart of List(): made once, loaded with the same 1,000 records and given the same 20
// passes to settle. It is shared by the four bare list benchmarks and never deleted.
BareList &Bare()
{
    static BareList *bare = [] {
        auto *made = new BareList;
        made->Load(ListRecords(0));
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        return made;
    }();
    return *bare;
}

void BM_BareLoadEntry(benchmark::State &state)
{
    BareList &bare = Bare();
    const RecordPtrList full = ListRecords(0);
    const RecordPtrList fewer = full.mid(0, kListSpeakers / 2);
    double longest = 0;
    for (auto _ : state) {
        Answer([&] { bare.Load(fewer); }, &longest);
        // Two loads per iteration, as in BM_ListLoadEntry, so the two times can be divided by each
        // other.
        Answer([&] { bare.Load(full); }, &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = bare.model.rowCount();
}
BENCHMARK(BM_BareLoadEntry)->Unit(benchmark::kMillisecond);

void BM_BareRefreshInPlace(benchmark::State &state)
{
    BareList &bare = Bare();
    // Restores the names of round 0, so that the first Refresh finds a difference in each row.
    bare.Load(ListRecords(0));
    const RecordPtrList renamed = ListRecords(1);
    const RecordPtrList back = ListRecords(0);
    double longest = 0;
    for (auto _ : state) {
        Answer([&] { bare.Refresh(renamed); }, &longest);
        Answer([&] { bare.Refresh(back); }, &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareRefreshInPlace)->Unit(benchmark::kMillisecond);

void BM_BareChooseRow(benchmark::State &state)
{
    BareList &bare = Bare();
    // The reload empties the selection, so the first choice below starts from nothing selected.
    bare.Load(ListRecords(0));
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        const QModelIndex index = bare.model.index((round * 37) % kListSpeakers, 0);
        // In this selection mode, setting the current index also selects the row and clears the
        // one before, which runs the button rules in BareList.
        Answer([&] { bare.view.setCurrentIndex(index); }, &longest);
        ++round;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareChooseRow)->Unit(benchmark::kMillisecond);

void BM_BareExpandRow(benchmark::State &state)
{
    BareList &bare = Bare();
    bare.Load(ListRecords(0));
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        QStandardItem *item = bare.model.item((round * 37) % kListSpeakers);
        // The two sizes differ on purpose. Setting an equal value would send no signal, and the
        // view would have no layout to redo.
        Answer([&] { item->setSizeHint(QSize(kRowWidth, 120)); }, &longest);
        Answer([&] { item->setSizeHint(QSize(kRowWidth, 40)); }, &longest);
        ++round;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareExpandRow)->Unit(benchmark::kMillisecond);


// ---- The group editor's picker ---------------------------------------------------------------

// 1,000 host speakers; every second one in a group of its own server's (groups of ten).
void SetPickerSources()
{
    Json::Value speakers(Json::objectValue);
    Json::Value groups(Json::objectValue);
    for (int i = 0; i < kPickerSpeakers; ++i) {
        Json::Value s(Json::objectValue);
        // Ids 5000 to 5999, a range that the groups and the broadcast tasks refer to.
        s["id"] = 5000 + i;
        s["name"] = "Picker speaker " + std::to_string(i + 1);
        s["ownerCrvId"] = 0;
        s["status"] = 0;
        s["enabled"] = true;
        // The odd indexes, 500 of the 1,000 speakers; the same test below puts them into groups.
        s["grouped"] = i % 2 == 1;
        speakers["ipSpeakers"].append(s);
        if (i % 2 == 1) {
            // The element appears on first use. Indexes 20 to 39 all go to element 1, which gets
            // the ten odd ones; there are 50 groups with ids 900 to 949. Id and name are written
            // again for each member, with equal values.
            Json::Value &group = groups["ipSpeakerGrps"][i / 20];
            group["id"] = 900 + i / 20;
            group["name"] = "Group " + std::to_string(i / 20);
            group["pairedCamId"] = 0;
            Json::Value member(Json::objectValue);
            member["crvId"] = 0;
            member["ipSpeakerId"] = 5000 + i;
            member["role"] = 0;
            group["grpIpSpeakers"].append(member);
        }
    }
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(speakers, true);
    // Each group member names its speaker by server 0 and id, so the ids must be the ones given to
    // the speakers above.
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(groups, true);
}

void BM_PickerHideAndFilter(benchmark::State &state)
{
    // A host that is no central-management host, its speaker service on.
    SrcTreeFixture::FillSmall(false);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IPSPEAKER, true);
    // Fills the store once before the loop; each picker built inside it reads the same speakers
    // and groups.
    SetPickerSources();
    for (auto _ : state) {
        state.PauseTiming();
        // A new picker for each round, because hiding the grouped speakers changes the tree and a
        // second call would find them hidden already. Building and deleting it stay untimed.
        auto *picker = new IpSpeakerSelectWidget(nullptr, SRC_LIST_MODE_SPEAKER);
        picker->resize(900, 600);
        picker->show();
        // The tree loads as it is first shown.
        for (int i = 0; i < 200 && picker->GetCamSrcListWidget()->GetTree()->topLevelItemCount() < kPickerSpeakers;
             ++i) {
            // At most 200 passes, so a tree that stays short cannot hang the run. The tree_rows
            // counter then shows the missing rows.
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        // The grouped speakers are hidden before the text filter is set and cleared. The rows
        // counted afterwards show whether clearing the text left them hidden.
        picker->FilterGroupedSpeakers();
        picker->GetCamSrcListWidget()->SlotFilterTextChanged(QStringLiteral("speaker 7"));
        picker->GetCamSrcListWidget()->SlotFilterTextChanged(QString());
        state.PauseTiming();
        BorvSrcTreeWidget *tree = picker->GetCamSrcListWidget()->GetTree();
        // Counts the rows visible after the filter was cleared. With half of the 1,000 speakers
        // grouped, 500 are left if the hiding held.
        int shown = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            shown += tree->topLevelItem(i)->isHidden() ? 0 : 1;
        }
        // Counters are overwritten in each round, so the report shows the last picker's figures.
        state.counters["tree_rows"] = tree->topLevelItemCount();
        state.counters["shown"] = shown;
        delete picker;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerHideAndFilter)->Unit(benchmark::kMillisecond);

void BM_BareTreeHideAndFilter(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *tree = new QTreeWidget;
        for (int i = 0; i < kPickerSpeakers; ++i) {
            // The tree owns the item through the parent argument, and deleting the tree frees all
            // 1,000.
            new QTreeWidgetItem(tree, {QStringLiteral("Picker speaker %1").arg(i + 1)});
        }
        tree->resize(400, 600);
        tree->show();
        for (int i = 0; i < 5; ++i) {
            // A few passes finish the first layout and paint, so the timed part starts from a tree
            // that is already shown.
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        // The grouped ones hidden, then the text filter set and cleared, the grouped ones kept out.
        for (int i = 1; i < kPickerSpeakers; i += 2) {
            tree->topLevelItem(i)->setHidden(true);
        }
        for (const QString &text : {QStringLiteral("speaker 7"), QString()}) {
            for (int i = 0; i < kPickerSpeakers; ++i) {
                QTreeWidgetItem *item = tree->topLevelItem(i);
                // The text "speaker 7" is in the names numbered 7, 70 to 79 and 700 to 799, 111 in
                // all. Only even indexes may show, which are the odd numbers: 1 + 5 + 50 = 56
                // rows. The empty text is contained in every name, so the second pass brings back
                // 500.
                item->setHidden(i % 2 == 1 || !item->text(0).contains(text, Qt::CaseInsensitive));
            }
        }
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareTreeHideAndFilter)->Unit(benchmark::kMillisecond);


// ---- 500 broadcast tasks ----------------------------------------------------------------------

const Json::Value &Tasks()
{
    static const Json::Value reply = [] {
        Json::Value made(Json::objectValue);
        for (int i = 0; i < kTasks; ++i) {
            Json::Value t(Json::objectValue);
            t["id"] = i + 1;
            t["name"] = "Broadcast " + std::to_string(i + 1);
            // Each run of three holds one of each kind: index 0 has type 0 and mode 0, index 1
            // type 0 and mode 1, index 2 type 1.
            t["type"] = i % 3 == 2 ? 1 : 0;
            t["task_mode"] = i % 3 == 1 ? 1 : 0;
            t["times"] = i % 5 + 1;
            t["one_time_date"] = 1767300000 + i;
            // A single bit among seven: index 3 gives 8, index 7 starts again with 1.
            t["weekly_day"] = 1 << (i % 7);
            // Hour and minute are not padded: index 65 gives "17:5".
            t["weekly_time"] = std::to_string(i % 24) + ":" + std::to_string(i % 60);
            // Only the tasks of type 1 carry a schedule, 336 characters that are all '1'; the
            // others have an empty text.
            t["schedule"] = i % 3 == 2 ? std::string(336, '1') : std::string();
            t["audio_pattern_id"] = i % 5 + 1;
            t["applied_target"] = i % 2;
            // Goes with applied_target: odd tasks name the group 900, even ones three single
            // speakers. All of these ids are made by SetPickerSources().
            t["device_ids"] = i % 2 ? "900" : "5000,5001,5002";
            t["all_device_crv_ids"] = "";
            t["status"] = i % 2;
            made["ipSpeakerBroadcast"].append(t);
        }
        return made;
    }();
    return reply;
}

void BM_BroadcastLoad(benchmark::State &state)
{
    // The tasks refer to speakers and a group by id, so the store must hold them before the tab
    // works out the target texts.
    SetPickerSources();
    // Static because the library may call this function several times while it looks for an
    // iteration count. The tab is built once and stays shown.
    static IpSpeakerBroadcastWidget *tab = [] {
        auto *made = new IpSpeakerBroadcastWidget(nullptr);
        made->resize(1000, 700);
        made->show();
        return made;
    }();
    double longest = 0;
    for (auto _ : state) {
        // The same 500 tasks each time, so from the second round on the tab replaces a full list.
        Answer([&] { tab->ApplyTasks(Tasks()); }, &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = tab->GetTaskCount();
}
BENCHMARK(BM_BroadcastLoad)->Unit(benchmark::kMillisecond);

void BM_BareBroadcastModel(benchmark::State &state)
{
    // Made on the first call, after QApplication exists. Model and view stay for later calls, like
    // the tab on the other side.
    static QStandardItemModel *model = new QStandardItemModel;
    static QListView *view = [] {
        auto *made = new QListView;
        made->setModel(model);
        made->resize(1000, 700);
        made->show();
        return made;
    }();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                // Clearing the old rows belongs to the measured load.
                model->removeRows(0, model->rowCount());
                const Json::Value &tasks = Tasks()["ipSpeakerBroadcast"];
                for (Json::ArrayIndex i = 0; i < tasks.size(); ++i) {
                    const Json::Value &t = tasks[i];
                    auto *item = new QStandardItem;
                    item->setData(JsonIn(t, "applied_target", 0), IPSPK_BC_ROLE_APPLIED_TARGET);
                    // A fixed text for every task. The bare side does not look up any speaker or
                    // group, so that lookup shows up in the ratio as the tab's own cost.
                    item->setData(QStringLiteral("3 Speakers"), IPSPK_BC_ROLE_TARGET_TEXT);
                    item->setData(JsonIn(t, "audio_pattern_id", 0), IPSPK_BC_ROLE_AUDIO_PATTERN_ID);
                    item->setData(QString(), IPSPK_BC_ROLE_AUDIO_PATTERN_NAME);
                    item->setData(QString::fromStdString(JsonIn(t, "device_ids", "")), IPSPK_BC_ROLE_DEVICE_IDS);
                    item->setData(JsonIn(t, "id", 0), IPSPK_BC_ROLE_ID);
                    item->setData(QString::fromStdString(JsonIn(t, "name", "")), IPSPK_BC_ROLE_NAME);
                    item->setData(JsonIn(t, "one_time_date", 0), IPSPK_BC_ROLE_ONE_TIME_DATE);
                    item->setData(QString::fromStdString(JsonIn(t, "schedule", "")), IPSPK_BC_ROLE_SCHEDULE);
                    item->setData(JsonIn(t, "status", 0), IPSPK_BC_ROLE_STATUS);
                    item->setData(JsonIn(t, "task_mode", 0), IPSPK_BC_ROLE_TASK_MODE);
                    item->setData(JsonIn(t, "times", 0), IPSPK_BC_ROLE_TIMES);
                    item->setData(JsonIn(t, "type", 0), IPSPK_BC_ROLE_TYPE);
                    item->setData(JsonIn(t, "weekly_day", 0), IPSPK_BC_ROLE_WEEKLY_DAY);
                    item->setData(QString::fromStdString(JsonIn(t, "weekly_time", "")), IPSPK_BC_ROLE_WEEKLY_TIME);
                    item->setData(QString::fromStdString(JsonIn(t, "all_device_crv_ids", "")),
                                  IPSPK_BC_ROLE_ALL_DEVICE_CRV_IDS);
                    // Appended last, with all its roles set, so the view is told once per row.
                    model->appendRow(item);
                }
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
    (void)view;
}
BENCHMARK(BM_BareBroadcastModel)->Unit(benchmark::kMillisecond);

// ---- 200 broadcast rows painted --------------------------------------------------------------

QStandardItemModel &BroadcastRows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        QList<IpSpeakerBroadcastTask> tasks;
        // Reads all 500 tasks, of which the first 200 become rows. kBroadcastRows must not exceed
        // kTasks, or tasks.at() would run past the end.
        IpSpeakerBroadcastRules::ReadTasks(Tasks(), &tasks);
        for (int i = 0; i < kBroadcastRows; ++i) {
            auto *item = new QStandardItem;
            IpSpeakerBroadcastRules::FillItem(item, tasks.at(i),
                                              i % 2 ? QStringLiteral("Group %1").arg(i) : QStringLiteral("3 Speakers"),
                                              QStringLiteral("Pattern %1").arg(i % 5 + 1));
            // Rows 0 and 1 of each four are expanded, 100 in all. The three kinds of task repeat
            // with period 3, so each kind occurs both open and closed.
            item->setData(i % 4 < 2, IPSPK_BC_ROLE_EXPANDED);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_PaintBroadcastRows(benchmark::State &state)
{
    QStandardItemModel &model = BroadcastRows();
    IpSpeakerBroadcastListDelegate delegate(nullptr);
    QImage image(kRowWidth, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        // All 200 rows are painted in each iteration, and the one painter and image are reused.
        PaintRowsAtTop(&painter, delegate, model, kBroadcastRows, kRowWidth);
    }
}
BENCHMARK(BM_PaintBroadcastRows)->Unit(benchmark::kMillisecond);

void BM_PaintBroadcastStyledReference(benchmark::State &state)
{
    // The same texts: the name with its state, the pattern, the kind, the target, and for an
    // expanded task its two labels and values, for a schedule its 336 digits; the same icon.
    QStandardItemModel &source = BroadcastRows();
    QStandardItemModel model;
    // The icon of the first row is used for all lines, so the reference loads one pixmap.
    const QPixmap icon(IpSpeakerBroadcastListDelegate::GetIconPath(source.index(0, 0)));
    for (int row = 0; row < kBroadcastRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        // Four lines for every row. A disabled task has its state added to the name line and does
        // not get a line of its own.
        QStringList lines{index.data(IPSPK_BC_ROLE_NAME).toString() +
                              (index.data(IPSPK_BC_ROLE_STATUS).toInt() == 0 ? QStringLiteral(" - Disabled") : QString()),
                          QStringLiteral("Pattern: ") + index.data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString(),
                          IpSpeakerBroadcastListDelegate::GetTypeString(index),
                          index.data(IPSPK_BC_ROLE_TARGET_TEXT).toString()};
        // A collapsed row keeps its four lines. An expanded schedule adds one, the digits as a
        // single long text, and an expanded task adds its labels and values.
        if (index.data(IPSPK_BC_ROLE_EXPANDED).toBool()) {
            if (index.data(IPSPK_BC_ROLE_TYPE).toInt() == 1) {
                lines << index.data(IPSPK_BC_ROLE_SCHEDULE).toString();
            } else {
                lines << IpSpeakerBroadcastListDelegate::ExpandedLabelsOf(index)
                      << IpSpeakerBroadcastListDelegate::ExpandedValuesOf(index);
            }
        }
        for (const QString &line : lines) {
            auto *item = new QStandardItem(line);
            item->setData(icon, Qt::DecorationRole);
            model.appendRow(item);
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 2, 20, 8);
    }
    // The number of texts painted per iteration, which is larger than the number of rows.
    state.counters["lines"] = model.rowCount();
}
BENCHMARK(BM_PaintBroadcastStyledReference)->Unit(benchmark::kMillisecond);

// ---- A broadcast's speakers page of 20 servers of 50 speakers --------------------------------

// The host and recording servers 1 to 19, each with 50 speakers.
void SetDeviceSources()
{
    Json::Value servers(Json::arrayValue);
    // Starts at 1, because 0 stands for the host itself and is not sent as a recording server.
    for (int crv = 1; crv < kDeviceServers; ++crv) {
        Json::Value server(Json::objectValue);
        server["id"] = crv;
        server["name"] = "Server " + std::to_string(crv);
        server["enable"] = true;
        server["status"] = 0;
        servers.append(server);
    }
    Json::Value message(Json::objectValue);
    // The update has both parts, a deletion part without entries and an update part with the 19
    // servers.
    message["crvRecord"]["delData"]["data"] = Json::Value(Json::arrayValue);
    message["crvRecord"]["updData"]["data"]["slavecrv"] = servers;
    // Reset comes before the update, so the message is applied to a list without servers from an
    // earlier call.
    GlobalStore::GetServerList()->Reset();
    GlobalStore::GetServerList()->RetranslateUi();
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, message);
    Json::Value speakers(Json::objectValue);
    for (int crv = 0; crv < kDeviceServers; ++crv) {
        for (int i = 0; i < kServerSpeakers; ++i) {
            Json::Value s(Json::objectValue);
            // Unique over all servers: speaker 7 of server 3 gets 10000 + 150 + 7 = 10157. The
            // range 10000 to 10999 stays clear of the picker's ids.
            s["id"] = 10000 + crv * kServerSpeakers + i;
            s["name"] = "Speaker " + std::to_string(crv) + "-" + std::to_string(i + 1);
            s["ownerCrvId"] = crv;
            // 0 on the host, as in ListRecord(); on the other servers 1 to 50, so this number
            // repeats between servers and only the id is unique.
            s["idOnRecServer"] = crv == 0 ? 0 : i + 1;
            s["status"] = i % 3;
            speakers["ipSpeakers"].append(s);
        }
    }
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(speakers, true);
}

void BM_DevicePageAllSpeakers(benchmark::State &state)
{
    SetDeviceSources();
    // Declared outside the loop because each page is given a pointer to it and must be deleted
    // before it.
    IpSpeakerBroadcastPageMgr mgr(nullptr, Json::Value(), QString(), false);
    double longest = 0;
    int rows = 0;
    for (auto _ : state) {
        // Building the page counts towards the iteration time but lies outside Answer(), so
        // step_ms tells about the ticking alone.
        auto *page = new IpSpeakerBroadcastPageDevice(nullptr, &mgr);
        page->resize(700, 500);
        // Each server's "All speakers" ticked as a click on its box does it.
        Answer(
            [page] {
                for (int crv = 0; crv < kDeviceServers; ++crv) {
                    QStandardItem *all = page->GetAllSpeakersItem(crv);
                    // The new state must be in the model before the slot runs, since the slot is
                    // given only the index. All 20 servers are ticked within one step, so step_ms
                    // is the cost of 20 clicks together.
                    all->setData(true, Qt::DisplayRole);
                    page->SlotUpdateChecked(all->index());
                }
            },
            &longest);
        // Read before the page is deleted, as the page gives access to the model.
        rows = page->GetModel()->rowCount();
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_DevicePageAllSpeakers)->Unit(benchmark::kMillisecond);

void BM_BareDeviceModel(benchmark::State &state)
{
    // The same sources as on the page side, set outside the loop.
    SetDeviceSources();
    int rows = 0;
    for (auto _ : state) {
        // A local of the loop body, so building it and freeing its items are both timed.
        QStandardItemModel model(0, 2);
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        for (int crv = 0; crv < kDeviceServers; ++crv) {
            auto addRow = [&model](const QString &name, int id, int server) {
                auto *item = new QStandardItem(name);
                item->setToolTip(name);
                auto *apply = new QStandardItem;
                // The check state is kept as a bool in the display role of the second column, the
                // way the page benchmark sets it.
                apply->setData(false, Qt::DisplayRole);
                apply->setData(id, Qt::UserRole);
                apply->setData(server, Qt::UserRole + 2);
                model.appendRow({item, apply});
            };
            // A heading row has one item only; its second column stays without an item, which the
            // ticking loop has to allow for.
            model.appendRow(new QStandardItem(QStringLiteral("Server %1").arg(crv)));
            // The id -1 marks the row that stands for all speakers; real ids start at 10000.
            addRow(QStringLiteral("All speakers"), -1, crv);
            for (const BorvIpSpeakerInfo &speaker : sources->GetServSrcInfo(crv).speakers) {
                addRow(speaker.name, speaker.id, crv);
            }
        }
        for (int row = 0; row < model.rowCount(); ++row) {
            // Null for the 20 heading rows, which are skipped; the other rows are ticked.
            if (QStandardItem *apply = model.item(row, 1)) {
                apply->setData(true, Qt::DisplayRole);
            }
        }
        // With 50 speakers on each server this is 20 * (1 + 1 + 50) = 1040.
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareDeviceModel)->Unit(benchmark::kMillisecond);


// A LAN search of 1,000 speakers answered over 20 polls of 50, as the search window takes them
// (rows added under the sortable, filterable proxy, sorted by address), beside a bare
// QStandardItemModel behind a QSortFilterProxyModel taking the same rows.
constexpr int kFound = 1000;
// Must divide kFound evenly. 1000 / 20 gives 50 per poll; with a remainder, the integer division
// would leave some speakers out.
constexpr int kPolls = 20;

const QList<Json::Value> &SearchReplies()
{
    static const QList<Json::Value> replies = [] {
        QList<Json::Value> made;
        for (int poll = 0; poll < kPolls; ++poll) {
            Json::Value reply(Json::objectValue);
            // True for the first 19 polls and false for the last one, which tells the searcher
            // that the search has ended.
            reply["alive"] = poll + 1 < kPolls;
            // A reference into reply, so the speakers are written in place. reply is copied into
            // the result only once it is full.
            Json::Value &list = reply["ipSpeakers"] = Json::Value(Json::arrayValue);
            for (int i = 0; i < kFound / kPolls; ++i) {
                // A running number over all the polls: poll 3, entry 7 gives 157.
                const int n = poll * (kFound / kPolls) + i;
                Json::Value found(Json::objectValue);
                // The third part is n / 250 and the last n % 250 + 1, so 260 gives 1 and 11. Each
                // of the 1,000 speakers has an address of its own.
                found["ip"] = "127.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
                found["vendor"] = n % 2 ? "Sonorix" : "Acoustra";
                found["model"] = n % 2 ? "SX-10" : "AC-2";
                // The only number among the five fields, which is why the bare model has to tell
                // strings from numbers.
                found["port"] = 80 + n % 3;
                found["mac"] = "00:11:32:00:" + std::to_string(n / 100) + ":" + std::to_string(n % 100);
                list.append(found);
            }
            made.append(reply);
        }
        return made;
    }();
    return replies;
}

// Shared by the search windows and the benchmark of the capability reply. Both objects are made on
// first use, after QApplication, and are never deleted.
IpSpeakerPageMgr &SearchMgr()
{
    static auto *owner = new QWidget;
    static auto *mgr = new IpSpeakerPageMgr(owner, Json::Value(), 0, QString());
    return *mgr;
}

void BM_SearchResults(benchmark::State &state)
{
    double longest = 0;
    int rows = 0;
    for (auto _ : state) {
        auto *window = new IpSpeakerSearchWin(&SearchMgr());
        window->resize(850, 550);
        window->show();
        IpSpeakerSearcher *searcher = window->GetSearcher();
        // Ends whatever search the window has begun by itself, before its sender is replaced.
        searcher->AbortSearch();
        // From here on no request goes out: the first function only returns 1, the second does
        // nothing. It must be in place before SlotRefresh() starts a search.
        searcher->SetSender([](const char *, const Json::Value &) { return 1; }, [](int) {});
        window->SlotRefresh();
        // Column 2 holds the address in the bare model too. Sorting is on before the first reply,
        // so each batch is sorted in as it arrives and not once at the end.
        window->GetTable()->sortByColumn(2, Qt::AscendingOrder);
        // The searcher's answers are handed in by direct calls: first an empty reply, then one
        // with the pid, and only then the polls.
        searcher->SaveSearchBack(true, Json::Value(Json::objectValue), Json::Value(), {});
        Json::Value pid(Json::objectValue);
        pid["pid"] = 1;
        searcher->SaveSearchBack(true, pid, Json::Value(), {});
        for (const Json::Value &reply : SearchReplies()) {
            // Each poll is one answer of 50 rows, so step_ms is the cost of a batch and not of the
            // whole search.
            Answer([&] { searcher->InfoGetBack(true, reply, Json::Value(), {}); }, &longest);
        }
        // Taken from the table's model while the window still exists; the next line deletes it.
        rows = window->GetTable()->model()->rowCount();
        delete window;
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SearchResults)->Unit(benchmark::kMillisecond);

void BM_BareSearchModel(benchmark::State &state)
{
    double longest = 0;
    int rows = 0;
    for (auto _ : state) {
        auto *view = new QTableView;
        // Model and proxy are children of the view, so deleting the view frees all three.
        auto *model = new QStandardItemModel(0, 5, view);
        auto *proxy = new QSortFilterProxyModel(view);
        proxy->setSourceModel(model);
        // The cells hold the same text under this role, so the sorting compares strings, ports
        // included.
        proxy->setSortRole(Qt::UserRole);
        // -1 lets a filter look at all the columns.
        proxy->setFilterKeyColumn(-1);
        // Keeps the proxy sorted while rows are added, which is the work this reference is meant
        // to include.
        proxy->setDynamicSortFilter(true);
        view->setModel(proxy);
        view->setSortingEnabled(true);
        view->sortByColumn(2, Qt::AscendingOrder);
        view->resize(850, 550);
        view->show();
        for (const Json::Value &reply : SearchReplies()) {
            Answer(
                [&] {
                    const Json::Value &list = reply["ipSpeakers"];
                    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
                        const Json::Value &found = list[i];
                        QList<QStandardItem *> cells;
                        // This order sets the columns: the address comes third and is column 2,
                        // the one sorted above.
                        for (const char *key : {"vendor", "model", "ip", "port", "mac"}) {
                            // The port is a number in the reply and is turned into text here.
                            // Fields that are strings are taken as they are.
                            const QString text = found[key].isString()
                                                     ? QString::fromStdString(found[key].asString())
                                                     : QString::number(JsonIn(found, key, -1));
                            auto *cell = new QStandardItem(text);
                            cell->setData(text, Qt::UserRole);
                            cells.append(cell);
                        }
                        // The cells are complete before the row is appended, so the proxy sorts
                        // each row once, with its final texts.
                        model->appendRow(cells);
                    }
                },
                &longest);
        }
        rows = proxy->rowCount();
        delete view;
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareSearchModel)->Unit(benchmark::kMillisecond);

// A "GetCap" reply applied to both pages (formats, gains, time servers, the account), beside
// bare QComboBoxes filled with the same items.
const Json::Value &CapReply()
{
    // Parsed once and then shared, so neither side pays for the parsing in later rounds.
    static const Json::Value cap = [] {
        Json::Value made;
        VTRYJson::Parse(R"({"audioList": 31, "defAudio": 4, "defUser": "admin", "defPass": "pw",
            "audioOut": {"gainList": [{"gain": "1"}, {"gain": "2"}, {"gain": "3"}, {"gain": "4"}, {"gain": "5"},
            {"gain": "6"}, {"gain": "7"}, {"gain": "8"}, {"gain": "9"}, {"gain": "10"}], "gainRangeMin": 1,
            "gainRangeMax": 10}, "ntpServerList": [{"ntpServer": "disable"}, {"ntpServer": "Vantory"},
            {"ntpServer": "ntp.local"}]})", made);
        return made;
    }();
    return cap;
}

void BM_ApplyCap(benchmark::State &state)
{
    // A static reference, which the lambda below can use without a capture.
    static IpSpeakerPageMgr &mgr = SearchMgr();
    static QWidget *host = [] {
        auto *made = new QWidget;
        // Both pages are built here, once. The loop relies on it, since it fetches them through
        // GetBuiltInfoPage() and GetBuiltAdvPage().
        mgr.GetInfoPage(made, false);
        mgr.GetAdvPage(made, false);
        made->resize(750, 475);
        made->show();
        return made;
    }();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                mgr.GetBuiltInfoPage()->UpdateCap(CapReply());
                mgr.GetBuiltAdvPage()->UpdateCap(CapReply());
                // Follows the updates of both pages, so one commit covers the two, and it belongs
                // to the measured answer.
                mgr.CommitChange();
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
    (void)host;
}
BENCHMARK(BM_ApplyCap)->Unit(benchmark::kMillisecond);

void BM_BareCapCombos(benchmark::State &state)
{
    // The combos are children of this widget. All four are made on the first call and kept, as the
    // pages are on the other side.
    static QWidget *host = new QWidget;
    static QComboBox *formats = new QComboBox(host);
    static QComboBox *gains = new QComboBox(host);
    static QComboBox *servers = new QComboBox(host);
    // A static initialiser runs only once, so the window is sized and shown on the first call and
    // left alone on later ones.
    static bool shown = [] {
        host->resize(750, 475);
        host->show();
        return true;
    }();
    double longest = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                const Json::Value &cap = CapReply();
                // Without clear() the items would pile up from round to round and each iteration
                // would take longer.
                formats->clear();
                for (int code : {4, 3, 2, 1, 5}) {
                    // Code n stands for bit n - 1, so code 4 tests the value 8. The reply's 31 has
                    // the five lowest bits set, so all five formats are added, in the order 4, 3,
                    // 2, 1, 5.
                    if (JsonIn(cap, "audioList", 0) & (1 << (code - 1))) {
                        formats->addItem(QString::number(code), code);
                    }
                }
                gains->clear();
                for (const Json::Value &gain : cap["audioOut"]["gainList"]) {
                    gains->addItem(QString::fromStdString(JsonIn(gain, "gain", "")));
                }
                servers->clear();
                for (const Json::Value &server : cap["ntpServerList"]) {
                    const QString text = QString::fromStdString(JsonIn(server, "ntpServer", ""));
                    // The text is stored as the item's data as well, so the entry can be found by
                    // value; the gains have their text only.
                    servers->addItem(text, text);
                }
            },
            &longest);
    }
    state.counters["step_ms"] = longest;
    (void)shown;
}
BENCHMARK(BM_BareCapCombos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Replaces any platform set from outside, and must come before QApplication reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    // Created before the store and before any widget, so that whatever asks for the web API
    // manager finds it.
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // Comes after InitGlobalStore(), which sets up the object this call reaches, and before the
    // benchmarks build the widgets.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    // Each pair holds the project's benchmark and then its reference, under the exact names they
    // are registered with. After renaming a benchmark, change its name here too, or its ratio has
    // nothing to be worked out from.
    BenchRatioReporter reporter(
        {{"BM_BuildMediaInfo", "BM_ReadJsonReference"},
         {"BM_PaintRows", "BM_PaintStyledReference"},
         {"BM_ListLoadEntry", "BM_BareLoadEntry"},
         {"BM_ListRefreshInPlace", "BM_BareRefreshInPlace"},
         {"BM_ListChooseRow", "BM_BareChooseRow"},
         {"BM_ListExpandRow", "BM_BareExpandRow"},
         {"BM_PickerHideAndFilter", "BM_BareTreeHideAndFilter"},
         {"BM_BroadcastLoad", "BM_BareBroadcastModel"},
         {"BM_PaintBroadcastRows", "BM_PaintBroadcastStyledReference"},
         {"BM_DevicePageAllSpeakers", "BM_BareDeviceModel"},
         {"BM_SearchResults", "BM_BareSearchModel"},
         {"BM_ApplyCap", "BM_BareCapCombos"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Freed while the application object still exists. The static widgets and models above are
    // left to the end of the process.
    DpiInfo::FreeInstance();
    return 0;
}
