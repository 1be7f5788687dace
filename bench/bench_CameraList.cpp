// The camera list beside bare Qt doing comparable work:
//  - loading 1,000 and 10,000 camera records into the list model and sorting them by the
//    creation-order key as the list does (CamListWidget::FillItems fills every role, as the list's
//    row builder makes its rows, and orders them; then the rows are put in at once), beside two
//    references on the same records, each filling a QStandardItemModel and sorting it by the model:
//    BM_AllRolesModelReference fills a QStandardItemModel with plain items holding the same roles
//    (values of the same types, read from the records with jsoncpp's own readers) and sorts them
//    by the same key, the like-for-like pair; BM_OneRoleModelReference fills and sorts items of
//    one role (the name), the floor of any list model;
//  - the GUI thread's share of such a load (the rows of a large load are made on the row
//    builder's thread): its rows put in place of the rows before them, in one removal and one
//    insertion, beside plain items holding the same roles put in the same way
//    (BM_PutRowsModelReference);
//  - repainting 50 visible rows (CamListDelegate: placeholder icon, recording badge, name with
//    the status text and icon, address, occupied space, server), beside a QStyledItemDelegate
//    drawing a name and an address per row.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <cstdio>
#include <map>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListWidget.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/itemview/BorvListView.h"

namespace {

constexpr int kCameras = 1000;
constexpr int kManyCameras = 10000;
constexpr int kVisibleRows = 50;
constexpr int kRowWidth = 1000;
const int kOrderRole = CAM_ROLE_ORDER_KEY;

std::vector<Json::Value> MakeRecords(int count)
{
    std::vector<Json::Value> list;
    const int statuses[] = {1, 1, 1, 3, 7, 15, 2, 8, 13, 1};
    for (int i = 0; i < count; ++i) {
        Json::Value cam(Json::objectValue);
        cam["id"] = int((i * 7919LL) % count + 1);
        cam["name"] = QStringLiteral("Camera %1 of the north building").arg(i).toStdString();
        cam["host"] =
            QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256).toStdString();
        cam["port"] = 80 + i % 3;
        cam["vendor"] = i % 5 ? "Korvix" : "ONVIF";
        cam["model"] = "KX-210";
        cam["ownerCrvId"] = i % 3;
        cam["camIdOnRecServer"] = 1000 + i;
        cam["camStatus"] = statuses[i % 10];
        cam["status_flags"] = i % 17 == 0 ? 128 : 0;
        cam["recStatus"] = 1;
        cam["volume_space"] = 12.5 + i;
        cam["is_rotated_by_space"] = true;
        cam["rotation_by_space"] = 200;
        Json::Value stream(Json::objectValue);
        stream["resolution"] = "1920x1080";
        stream["fps"] = 30;
        cam["stm_info"].append(stream);
        cam["stm_info"].append(stream);
        list.push_back(cam);
    }
    return list;
}

// Made when a benchmark first asks for that many.
const std::vector<Json::Value> &Records(int count = kCameras)
{
    static std::map<int, std::vector<Json::Value>> made;
    auto found = made.find(count);
    if (found == made.end())
        found = made.emplace(count, MakeRecords(count)).first;
    return found->second;
}

// The records as the camera store hands them to the list.
RecordPtrList MakeStoreRecords(int count)
{
    RecordPtrList list;
    for (const Json::Value &cam : Records(count)) {
        auto record = QSharedPointer<Record>::create();
        record->data = cam;
        list.append(record);
    }
    return list;
}

const RecordPtrList &StoreRecords(int count)
{
    static std::map<int, RecordPtrList> made;
    auto found = made.find(count);
    if (found == made.end())
        found = made.emplace(count, MakeStoreRecords(count)).first;
    return found->second;
}

// Each pair's one round is a function of its own, for instruction counts of the round alone
// (callgrind --toggle-collect=LoadAndSortRound and so on).
[[gnu::noinline]] int LoadAndSortRound(const RecordPtrList &records)
{
    QStandardItemModel model;
    model.invisibleRootItem()->appendRows(
        CamListWidget::FillItems(records, kOrderRole, Qt::AscendingOrder, kOrderRole, Qt::AscendingOrder));
    model.setSortRole(kOrderRole);
    return model.rowCount();
}

void BM_LoadAndSortCameras(benchmark::State &state)
{
    const RecordPtrList &records = StoreRecords(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadAndSortRound(records));
}
BENCHMARK(BM_LoadAndSortCameras)->Arg(kCameras)->Arg(kManyCameras)->Unit(benchmark::kMicrosecond);

// Plain reads of a record member, as a list of well-formed records would read them.
QString PlainText(const Json::Value &cam, const char *key)
{
    return QString::fromStdString(cam.get(key, "").asString());
}

int PlainInt(const Json::Value &cam, const char *key, int def = 0)
{
    return cam.get(key, def).asInt();
}

bool PlainBool(const Json::Value &cam, const char *key)
{
    return cam.get(key, false).asBool();
}

// Every role the camera list's rows carry, of the same types, on a plain item.
void FillPlainItem(QStandardItem *item, const Json::Value &cam, const QString &sizeGb, const QString &days)
{
    const int id = PlainInt(cam, "id");
    const int owner = PlainInt(cam, "ownerCrvId");
    const int status = PlainInt(cam, "camStatus");
    const QString name = PlainText(cam, "name");
    const QString host = PlainText(cam, "host");
    const int port = PlainInt(cam, "port", 80);
    item->setData(id, CAM_ROLE_ID);
    item->setData(owner != 0 ? PlainInt(cam, "camIdOnRecServer") : id, CAM_ROLE_ID_ON_REC);
    item->setData(name, CAM_ROLE_NAME);
    item->setData(host, CAM_ROLE_HOST);
    item->setData(QString(host).remove(QLatin1Char('.')) + QLatin1Char(':') + QString::number(port),
                  CAM_ROLE_ADDRESS_KEY);
    item->setData(port, CAM_ROLE_PORT);
    item->setData(float(cam.get("volume_space", 0.0).asDouble()), CAM_ROLE_VOLUME_SPACE);
    item->setData(owner, CAM_ROLE_OWNER_CRV_ID);
    item->setData(PlainInt(cam, "recStatus"), CAM_ROLE_REC_STATUS);
    item->setData(status, CAM_ROLE_STATUS);
    item->setData(PlainBool(cam, "enabled"), CAM_ROLE_ENABLED);
    item->setData(PlainInt(cam, "status_flags"), CAM_ROLE_STATUS_FLAGS);
    item->setData(QStringLiteral("%1:%2"), CAM_ROLE_ADDRESS_FORMAT);
    item->setData(QStringLiteral("%1 : %2 (%3)"), CAM_ROLE_OCCUPIED_FORMAT);
    item->setData(QStringLiteral("[%1]"), CAM_ROLE_SERVER_FORMAT);
    item->setData(PlainText(cam, "vendor"), CAM_ROLE_VENDOR);
    item->setData(PlainText(cam, "model"), CAM_ROLE_MODEL);
    item->setData(QString::number(PlainInt(cam, "type")), CAM_ROLE_VIDEO_CODEC);
    item->setData(QString::number(PlainInt(cam, "audioType")), CAM_ROLE_AUDIO_CODEC);
    item->setData(QStringLiteral("%1 (%2) / %3 (%4)")
                      .arg(PlainInt(cam, "rotation_by_space"))
                      .arg(sizeGb)
                      .arg(PlainInt(cam, "rotation_by_date"))
                      .arg(days),
                  CAM_ROLE_ROTATION);
    item->setData(PlainText(cam, "camRecShare"), CAM_ROLE_REC_SHARE);
    item->setData(PlainText(cam, "camRecVolume"), CAM_ROLE_REC_VOLUME);
    const Json::Value &streams = cam["stm_info"];
    for (Json::ArrayIndex stream = 0; stream < 3; ++stream) {
        const Json::Value &info = stream < streams.size() ? streams[stream] : Json::Value::nullSingleton();
        item->setData(QString::fromStdString(info.get("resolution", "").asString()),
                      CAM_ROLE_RESOLUTION + int(stream));
        item->setData(info.get("fps", 0).asInt(), CAM_ROLE_FPS + int(stream));
    }
    item->setData(PlainBool(cam, "audioOut"), CAM_ROLE_AUDIO_OUT);
    item->setData(PlainInt(cam, "presetNum"), CAM_ROLE_PRESET_NUM);
    item->setData(PlainInt(cam, "ptzCap"), CAM_ROLE_PTZ_CAP);
    item->setData(PlainText(cam, "snapshot_path"), CAM_ROLE_SNAPSHOT_PATH);
    item->setData(PlainBool(cam, "blDisableRec"), CAM_ROLE_REC_DISABLED);
    item->setData(QStringLiteral("%1-%2-%3")
                      .arg(owner, 5, 10, QLatin1Char('0'))
                      .arg(status == 2 ? 1 : 0)
                      .arg(id, 8, 10, QLatin1Char('0')),
                  CAM_ROLE_ORDER_KEY);
    item->setData(PlainInt(cam, "update_time"), CAM_ROLE_UPDATE_TIME);
    item->setData(PlainInt(cam, "camRecStorageStatus"), CAM_ROLE_STORAGE_STATUS);
    item->setData(PlainInt(cam, "camRecShareMountType"), CAM_ROLE_MOUNT_TYPE);
    item->setData(PlainBool(cam, "enableMulticast"), CAM_ROLE_MULTICAST);
    item->setData(PlainBool(cam, "blPtzShowIcon"), CAM_ROLE_PTZ_ICON);
    item->setData(name.toCaseFolded(), CAM_ROLE_NAME_KEY);
    item->setData(PlainInt(cam, "privilege"), CAM_ROLE_PRIVILEGE);
    item->setData(PlainInt(cam, "DINum"), CAM_ROLE_DI_NUM);
    item->setData(PlainInt(cam, "DONum"), CAM_ROLE_DO_NUM);
    item->setData(PlainBool(cam, "blThirdStream"), CAM_ROLE_THIRD_STREAM);
    item->setData(PlainInt(cam, "stmFisheyeType"), CAM_ROLE_FISHEYE_TYPE);
    item->setData(PlainInt(cam, "deviceType", 1), CAM_ROLE_DEVICE_TYPE);
}

[[gnu::noinline]] int AllRolesRound(const std::vector<Json::Value> &records)
{
    const QString sizeGb = QStringLiteral("GB");
    const QString days = QStringLiteral("days");
    QStandardItemModel model;
    QList<QStandardItem *> items;
    items.reserve(int(records.size()));
    for (const Json::Value &cam : records) {
        auto *item = new QStandardItem;
        FillPlainItem(item, cam, sizeGb, days);
        items.append(item);
    }
    model.invisibleRootItem()->appendRows(items);
    model.setSortRole(kOrderRole);
    model.sort(0, Qt::AscendingOrder);
    return model.rowCount();
}

void BM_AllRolesModelReference(benchmark::State &state)
{
    const std::vector<Json::Value> &records = Records(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AllRolesRound(records));
}
BENCHMARK(BM_AllRolesModelReference)->Arg(kCameras)->Arg(kManyCameras)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] int OneRoleRound(const std::vector<Json::Value> &records)
{
    QStandardItemModel model;
    for (const Json::Value &cam : records) {
        auto *item = new QStandardItem;
        item->setData(QString::fromStdString(cam["name"].asString()), kOrderRole);
        model.appendRow(item);
    }
    model.setSortRole(kOrderRole);
    model.sort(0, Qt::AscendingOrder);
    return model.rowCount();
}

void BM_OneRoleModelReference(benchmark::State &state)
{
    const std::vector<Json::Value> &records = Records(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OneRoleRound(records));
}
BENCHMARK(BM_OneRoleModelReference)->Arg(kCameras)->Arg(kManyCameras)->Unit(benchmark::kMicrosecond);

// The rows of a load put in place of the rows of the one before, on the GUI thread (the rows of
// more than CamListWidget::kRowsBuiltInline records are made on the row builder's thread; their
// making is left out of the timing): the list's rows, and plain items holding the same roles.
[[gnu::noinline]] void ReplaceRowsRound(QStandardItemModel &model, const QList<QStandardItem *> &rows)
{
    model.removeRows(0, model.rowCount());
    model.invisibleRootItem()->appendRows(rows);
}

QList<QStandardItem *> PlainRows(const std::vector<Json::Value> &records)
{
    QList<QStandardItem *> rows;
    rows.reserve(int(records.size()));
    for (const Json::Value &cam : records) {
        auto *item = new QStandardItem;
        FillPlainItem(item, cam, QStringLiteral("GB"), QStringLiteral("days"));
        rows.append(item);
    }
    return rows;
}

void BM_PutCameraRows(benchmark::State &state)
{
    const RecordPtrList &records = StoreRecords(int(state.range(0)));
    const auto make = [&] {
        return CamListWidget::FillItems(records, kOrderRole, Qt::AscendingOrder, kOrderRole,
                                        Qt::AscendingOrder);
    };
    QStandardItemModel model;
    model.invisibleRootItem()->appendRows(make());
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QStandardItem *> rows = make();
        state.ResumeTiming();
        ReplaceRowsRound(model, rows);
    }
}
BENCHMARK(BM_PutCameraRows)->Arg(kCameras)->Arg(kManyCameras)->Unit(benchmark::kMicrosecond);

void BM_PutRowsModelReference(benchmark::State &state)
{
    const std::vector<Json::Value> &records = Records(int(state.range(0)));
    QStandardItemModel model;
    model.invisibleRootItem()->appendRows(PlainRows(records));
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QStandardItem *> rows = PlainRows(records);
        state.ResumeTiming();
        ReplaceRowsRound(model, rows);
    }
}
BENCHMARK(BM_PutRowsModelReference)->Arg(kCameras)->Arg(kManyCameras)->Unit(benchmark::kMicrosecond);

QStandardItemModel &RowModel()
{
    static QStandardItemModel *model = [] {
        auto *rows = new QStandardItemModel;
        for (int i = 0; i < kVisibleRows; ++i) {
            auto *item = new QStandardItem;
            CamListWidget::FillItem(item, Records()[size_t(i)], -1, -1);
            item->setData(item->data(CAM_ROLE_NAME), Qt::DisplayRole);
            rows->appendRow(item);
        }
        return rows;
    }();
    return *model;
}

void BM_PaintCameraRows(benchmark::State &state)
{
    QStandardItemModel &model = RowModel();
    BorvListView view;
    view.setModel(&model);
    CamListDelegate delegate(nullptr, nullptr);
    view.SetItemDelegate(&delegate);
    delegate.SetListView(&view);
    QImage image(kRowWidth, 68 * kVisibleRows, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kVisibleRows; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, row * 68, kRowWidth, 68);
            delegate.paint(&painter, option, model.index(row, 0));
        }
    }
}
BENCHMARK(BM_PaintCameraRows)->Unit(benchmark::kMicrosecond);

// A styled delegate that draws the name and the address of a row, as a plain list would.
class NameAddressDelegate : public QStyledItemDelegate
{
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->drawText(option.rect.adjusted(84, 10, 0, -34), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(CAM_ROLE_NAME).toString());
        painter->drawText(option.rect.adjusted(84, 34, 0, -10), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("%1:%2").arg(index.data(CAM_ROLE_HOST).toString())
                              .arg(index.data(CAM_ROLE_PORT).toInt()));
    }
};

void BM_StyledDelegateReference(benchmark::State &state)
{
    QStandardItemModel &model = RowModel();
    NameAddressDelegate delegate;
    QImage image(kRowWidth, 68 * kVisibleRows, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kVisibleRows; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, row * 68, kRowWidth, 68);
            delegate.paint(&painter, option, model.index(row, 0));
        }
    }
}
BENCHMARK(BM_StyledDelegateReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_LoadAndSortCameras/1000", "BM_AllRolesModelReference/1000"},
                                 {"BM_LoadAndSortCameras/10000", "BM_AllRolesModelReference/10000"},
                                 {"BM_LoadAndSortCameras/1000", "BM_OneRoleModelReference/1000"},
                                 {"BM_LoadAndSortCameras/10000", "BM_OneRoleModelReference/10000"},
                                 {"BM_PutCameraRows/1000", "BM_PutRowsModelReference/1000"},
                                 {"BM_PutCameraRows/10000", "BM_PutRowsModelReference/10000"},
                                 {"BM_PaintCameraRows", "BM_StyledDelegateReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
