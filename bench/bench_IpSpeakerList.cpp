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
//    status, one row's size role toggled).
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

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerRules.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/BorvButton.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace {

constexpr int kSpeakers = 1000;
constexpr int kPaintRows = 50;
constexpr int kRowWidth = 900;
constexpr int kListSpeakers = 1000;

// A host camera with three streams, as the camera list sends it.
Json::Value Camera(int i)
{
    Json::Value c(Json::objectValue);
    c["id"] = 1 + i;
    c["name"] = "Camera " + std::to_string(i + 1);
    c["isStatusUnrecognized"] = false;
    c["port"] = 5000;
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
        stream["stmNo"] = type + 1;
        stream["resolution"] = type == 0 ? "1920x1080" : type == 1 ? "1280x720" : "640x360";
        stream["fps"] = 25;
        stream["camPath"] = "cnRzcDovL2NhbS8x";
        c["stm_info"].append(stream);
    }
    return c;
}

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
    GlobalStore::GetSrcList()->UpdateCamList(Cameras(), true);
    for (auto _ : state) {
        for (int i = 0; i < kSpeakers; ++i) {
            sMediaInfo info;
            SpeakerUtils::BuildMediaInfoFromSrcList(1 + i, info);
            benchmark::DoNotOptimize(info.streamInfo.stmProfiles.size());
        }
    }
}
BENCHMARK(BM_BuildMediaInfo)->Unit(benchmark::kMillisecond);

void BM_ReadJsonReference(benchmark::State &state)
{
    const Json::Value &cameras = Cameras()["cameras"];
    for (auto _ : state) {
        for (const Json::Value &camera : cameras) {
            sMediaInfo info;
            info.cameraId = JsonIn(camera, "id", 0);
            info.serverPort = JsonIn(camera, "port", 0);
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

QStandardItemModel &PaintRows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        for (int i = 0; i < kPaintRows; ++i) {
            Json::Value record(Json::objectValue);
            record["id"] = 1 + i;
            record["name"] = "Speaker " + std::to_string(i + 1);
            record["status"] = i % 12;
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
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        for (int row = 0; row < kPaintRows; ++row) {
            const QModelIndex index = model.index(row, 0);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kRowWidth, delegate.sizeHint(option, index).height());
            delegate.paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts: the title with its status, address, paired camera, server, and the two
    // expanded lines with their values; the same icon for each row.
    QStandardItemModel &source = PaintRows();
    QStandardItemModel model;
    const QPixmap icon(IpSpeakerListDelegate::GetIconPath(0));
    for (int row = 0; row < kPaintRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        const IpSpeakerListDelegate::StatusInfo status = IpSpeakerListDelegate::GetStatusInfo(
            index.data(IPSPK_ROLE_STATUS).toInt(), index.data(IPSPK_ROLE_STATUS_FLAGS).toInt(), false);
        const QStringList values = IpSpeakerListDelegate::ExpandedValuesOf(index);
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
        for (int row = 0; row < model.rowCount(); ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, (row % 8) * 20, kRowWidth / 2, 20);
            delegate.paint(&painter, option, model.index(row, 0));
        }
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
    r["name"] = "Speaker " + std::to_string(i + 1) + (round % 2 == 1 ? " B" : "");
    r["status"] = 0;
    r["statusFlags"] = i % 9 == 0 ? 0x04 : 0;
    r["enabled"] = true;
    r["vendor"] = "Acoustra";
    r["model"] = "AC-" + std::to_string(i % 5);
    r["hostname"] = "127.0.2." + std::to_string(i % 250 + 1);
    r["port"] = 80;
    r["username"] = "admin";
    r["password"] = "pw";
    r["audioType"] = i % 7;
    r["pairedCamEnabled"] = false;
    r["pairedCamId"] = 0;
    r["ownerCrvId"] = (i % 3) * 2;
    r["idOnRecServer"] = i % 3 == 0 ? 0 : i;
    return r;
}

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
    double longest = 0;
    double total = 0;
    double cpu = 0;
    RunSteps(done, &longest, &total, &cpu);
    *longestCpu = std::max(*longestCpu, cpu);
}

IpSpeakerListWidget &List()
{
    static IpSpeakerListWidget *list = [] {
        auto *made = new IpSpeakerListWidget(nullptr);
        made->resize(1000, 700);
        made->show();
        made->SlotLoad(nullptr, ListRecords(0));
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
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    int idle = 0;
    Steps([&idle] { return ++idle > 3; }, longest);
}

void BM_ListLoadEntry(benchmark::State &state)
{
    IpSpeakerListWidget &list = List();
    const RecordPtrList full = ListRecords(0);
    const RecordPtrList fewer = full.mid(0, kListSpeakers / 2);
    double longest = 0;
    for (auto _ : state) {
        // Another count of records: the rows are made anew, each time.
        Answer([&] { list.SlotLoad(nullptr, fewer); }, &longest);
        Answer([&] { list.SlotLoad(nullptr, full); }, &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = list.GetModel()->rowCount();
}
BENCHMARK(BM_ListLoadEntry)->Unit(benchmark::kMillisecond);

void BM_ListRefreshInPlace(benchmark::State &state)
{
    IpSpeakerListWidget &list = List();
    list.SlotLoad(nullptr, ListRecords(0));
    const RecordPtrList renamed = ListRecords(1);
    const RecordPtrList back = ListRecords(0);
    double longest = 0;
    for (auto _ : state) {
        Answer([&] { list.SlotLoad(nullptr, renamed); }, &longest);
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
        const int id = 1 + (round * 37) % kListSpeakers;
        Answer([&] { list.SelectSpeaker(id); }, &longest);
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
        const QModelIndex index = list.GetModel()->index((round * 37) % kListSpeakers, 0);
        Answer([&] { list.SlotExpandBtnClicked(index); }, &longest);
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
    QListView view{&window};
    QStandardItemModel model;
    QPushButton buttons[3];
    BareList()
    {
        window.resize(1000, 700);
        view.resize(1000, 650);
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
            bool normal = false;
            bool any = false;
            for (const QModelIndex &index : view.selectionModel()->selectedIndexes()) {
                any = true;
                normal = normal || index.data(IPSPK_ROLE_STATUS).toInt() == 0;
            }
            buttons[0].setEnabled(any);
            buttons[1].setEnabled(normal);
            buttons[2].setEnabled(any && !normal);
        });
        window.show();
    }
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
        model.removeRows(0, model.rowCount());
        for (const QSharedPointer<Record> &record : records) {
            auto *item = new QStandardItem;
            Fill(item, record->data);
            model.appendRow(item);
        }
    }
    void Refresh(const RecordPtrList &records)
    {
        for (int row = 0; row < records.size() && row < model.rowCount(); ++row) {
            Fill(model.item(row), records.at(row)->data);
        }
    }
};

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
        Answer([&] { bare.Load(full); }, &longest);
    }
    state.counters["step_ms"] = longest;
    state.counters["rows"] = bare.model.rowCount();
}
BENCHMARK(BM_BareLoadEntry)->Unit(benchmark::kMillisecond);

void BM_BareRefreshInPlace(benchmark::State &state)
{
    BareList &bare = Bare();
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
    bare.Load(ListRecords(0));
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        const QModelIndex index = bare.model.index((round * 37) % kListSpeakers, 0);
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
        Answer([&] { item->setSizeHint(QSize(kRowWidth, 120)); }, &longest);
        Answer([&] { item->setSizeHint(QSize(kRowWidth, 40)); }, &longest);
        ++round;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_BareExpandRow)->Unit(benchmark::kMillisecond);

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
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_BuildMediaInfo", "BM_ReadJsonReference"},
         {"BM_PaintRows", "BM_PaintStyledReference"},
         {"BM_ListLoadEntry", "BM_BareLoadEntry"},
         {"BM_ListRefreshInPlace", "BM_BareRefreshInPlace"},
         {"BM_ListChooseRow", "BM_BareChooseRow"},
         {"BM_ListExpandRow", "BM_BareExpandRow"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
