// The camera list beside bare Qt doing comparable work:
//  - loading 1,000 camera records into the list model (CamListWidget::FillItems, every role, as
//    the list's row builder makes its rows; then the rows put in at once, as the list does) and
//    sorting it by the creation-order key, beside filling a QStandardItemModel with 1,000 items
//    of one role and sorting it;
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

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/CamItemRoles.h"
#include "apps/camera/CamListDelegate.h"
#include "apps/camera/CamListWidget.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/itemview/BorvListView.h"

namespace {

constexpr int kCameras = 1000;
constexpr int kVisibleRows = 50;
constexpr int kRowWidth = 1000;
const int kOrderRole = CAM_ROLE_ORDER_KEY;

const std::vector<Json::Value> &Records()
{
    static const std::vector<Json::Value> records = [] {
        std::vector<Json::Value> list;
        const int statuses[] = {1, 1, 1, 3, 7, 15, 2, 8, 13, 1};
        for (int i = 0; i < kCameras; ++i) {
            Json::Value cam(Json::objectValue);
            cam["id"] = (i * 7919) % kCameras + 1;
            cam["name"] = QStringLiteral("Camera %1 of the north building").arg(i).toStdString();
            cam["host"] = QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256).toStdString();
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
    }();
    return records;
}

// The records as the camera store hands them to the list.
const RecordPtrList &StoreRecords()
{
    static const RecordPtrList records = [] {
        RecordPtrList list;
        for (const Json::Value &cam : Records()) {
            auto record = QSharedPointer<Record>::create();
            record->data = cam;
            list.append(record);
        }
        return list;
    }();
    return records;
}

void BM_LoadAndSortCameras(benchmark::State &state)
{
    for (auto _ : state) {
        QStandardItemModel model;
        model.invisibleRootItem()->appendRows(CamListWidget::FillItems(StoreRecords(), -1, -1, -1, -1));
        model.setSortRole(kOrderRole);
        model.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_LoadAndSortCameras)->Unit(benchmark::kMicrosecond);

void BM_OneRoleModelReference(benchmark::State &state)
{
    for (auto _ : state) {
        QStandardItemModel model;
        for (const Json::Value &cam : Records()) {
            auto *item = new QStandardItem;
            item->setData(QString::fromStdString(cam["name"].asString()), kOrderRole);
            model.appendRow(item);
        }
        model.setSortRole(kOrderRole);
        model.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_OneRoleModelReference)->Unit(benchmark::kMicrosecond);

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
    BenchRatioReporter reporter({{"BM_LoadAndSortCameras", "BM_OneRoleModelReference"},
                                 {"BM_PaintCameraRows", "BM_StyledDelegateReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
