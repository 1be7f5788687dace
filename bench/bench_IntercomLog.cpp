// The intercom call log beside bare Qt doing the same. Rows: painting 50 rows that carry
// 320x180 Base64 JPEG snapshots with the intercom row delegate decoding every snapshot on every
// paint, and with the delegate keeping each decoded icon, beside a bare QListView painting the
// same 50 rows with icons decoded once. Pushes: 100 "intercomLogUpdate" pushes within a second
// coalesced into one reload, beside one reload per push (counts and page asked each time); the
// reloads sent are counted.
// CPU time is compared; the pairs' ratios (project / reference) are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/editor/intercom/IntercomLogWidget.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/intercom/IntercomListDelegate.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/itemview/BorvListView.h"

namespace {

constexpr int kRows = 50;
constexpr int kRowHeight = 72;
constexpr int kPushes = 100;

// The seed picks the two hues, so each row carries a different picture. Seed 49 gives 343 for the
// first and 637 % 360 = 277 for the second.
QString Snapshot(int seed)
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 320, 180);
    fill.setColorAt(0, QColor::fromHsv(seed * 7 % 360, 120, 200));
    fill.setColorAt(1, QColor::fromHsv(seed * 13 % 360, 200, 80));
    painter.fillRect(image.rect(), fill);
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

// Built once on first use and shared by the three painting benchmarks, so encoding 50 JPEGs is not
// repeated and they all paint the same data. The model is never deleted.
QStandardItemModel *Rows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        for (int i = 0; i < kRows; ++i) {
            Json::Value record(Json::objectValue);
            record["id"] = i + 1;
            record["camera_id"] = 9;
            record["timestamp"] = 1704096060 + i * 60;
            // Types run from 1 to 7 and start over: row 8 has type 2.
            record["type"] = i % 7 + 1;
            record["log_user"] = "admin";
            record["snapshot_medium"] = Snapshot(i).toStdString();
            auto *item = new QStandardItem;
            IntercomUtils::SetItemData(item, record);
            made->appendRow(item);
        }
        return made;
    }();
    return model;
}

void PaintRows(benchmark::State &state, bool keepIcons)
{
    BorvListView view;
    // 50 rows of 72 make 3600, and 10 are spare, so all the rows fit without scrolling and each
    // render paints them all.
    view.resize(600, kRows * kRowHeight + 10);
    view.setModel(Rows());
    auto *delegate = new IntercomListDelegate(&view, false);
    // The delegate is new in each run, so with keepIcons its store starts empty and the first
    // render pays for the decoding.
    delegate->SetSnapshotCacheEnabled(keepIcons);
    view.SetItemDelegate(delegate);
    view.show();
    QPixmap canvas(view.viewport()->size());
    for (auto _ : state) {
        // render() paints synchronously into the pixmap, so the loop needs no event processing and
        // depends on no update merging.
        view.viewport()->render(&canvas);
    }
}

void BM_RowsDecodeEveryPaint(benchmark::State &state)
{
    PaintRows(state, false);
}
BENCHMARK(BM_RowsDecodeEveryPaint)->Unit(benchmark::kMillisecond);

void BM_RowsKeepDecodedIcon(benchmark::State &state)
{
    PaintRows(state, true);
}
BENCHMARK(BM_RowsKeepDecodedIcon)->Unit(benchmark::kMillisecond);

void BM_BareRowsDecodedOnceReference(benchmark::State &state)
{
    QListView view;
    view.resize(600, kRows * kRowHeight + 10);
    view.setIconSize(QSize(IntercomListDelegate::kFullIconWidth, IntercomListDelegate::kIconHeight));
    view.setItemDelegate(new QStyledItemDelegate(&view));
    QStandardItemModel model;
    for (int row = 0; row < kRows; ++row) {
        const QModelIndex index = Rows()->index(row, 0);
        // Decoded here, before the loop, so the timed part draws ready pixmaps only.
        const QImage image = IntercomUtils::DecodeSnapshot(index.data(IntercomUtils::ROLE_SNAPSHOT).toString());
        auto *item = new QStandardItem(QIcon(QPixmap::fromImage(image)),
                                       IntercomUtils::GetFullDescription(index.data(IntercomUtils::ROLE_TYPE).toInt(),
                                                                         QStringLiteral("admin")));
        // Gives the bare rows the same height as in PaintRows; the default hint would follow the
        // icon and text.
        item->setSizeHint(QSize(0, kRowHeight));
        model.appendRow(item);
    }
    view.setModel(&model);
    view.show();
    QPixmap canvas(view.viewport()->size());
    for (auto _ : state) {
        view.viewport()->render(&canvas);
    }
}
BENCHMARK(BM_BareRowsDecodedOnceReference)->Unit(benchmark::kMillisecond);

// One widget serves both push benchmarks and is never deleted, so its reload count carries over
// from run to run.
IntercomLogWidget *LogWidget()
{
    static IntercomLogWidget *log = [] {
        auto *made = new IntercomLogWidget(nullptr);
        made->SetCamId(0, 9);
        made->resize(800, 500);
        made->show();
        // The first pass handles what showing the widget queued, the second what that work queued
        // in turn, so neither falls into the timing.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // With no quiet time the coalesced reload is due as soon as events run, so the benchmark
        // measures work and not a wait.
        made->SetPushQuietInterval(0);
        return made;
    }();
    return log;
}

// The camera id 9 is the one LogWidget() shows.
Json::Value Push()
{
    Json::Value push(Json::objectValue);
    Json::Value record(Json::objectValue);
    record["type"] = 4;
    record["camera_id"] = 9;
    push["intercomlog"].append(record);
    return push;
}

void BM_PushesCoalesced(benchmark::State &state)
{
    IntercomLogWidget *log = LogWidget();
    const Json::Value push = Push();
    // The count is cumulative on the shared widget, so only the difference belongs to this run.
    const int before = log->GetPushReloadCount();
    int rounds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPushes; ++i) {
            log->UpdateWebSocketData(WS_CMD_INTERCOM_LOG_UPDATE, push);
        }
        // The quiet interval ends: the one reload.
        while (log->GetPushTimer()->isActive()) {
            // Each pass is limited to 5 ms, after which the timer is looked at again.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ++rounds;
    }
    // Three rounds with three reloads give 1.0. qMax keeps the divisor from being zero.
    state.counters["reloads_per_100_pushes"] = double(log->GetPushReloadCount() - before) / qMax(1, rounds);
}
BENCHMARK(BM_PushesCoalesced)->Unit(benchmark::kMicrosecond);

void BM_ReloadPerPushReference(benchmark::State &state)
{
    IntercomLogWidget *log = LogWidget();
    for (auto _ : state) {
        for (int i = 0; i < kPushes; ++i) {
            log->SilentRefresh();
        }
        QCoreApplication::processEvents();
    }
    // Written as a constant, not counted: the loop above asks for one reload per push.
    state.counters["reloads_per_100_pushes"] = kPushes;
}
BENCHMARK(BM_ReloadPerPushReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    // The store is set up after the application and the test environment, and before any benchmark
    // builds the log widget.
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // Both delegate modes are measured against the same bare list, so their two ratios can be
    // compared directly.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_RowsDecodeEveryPaint", "BM_BareRowsDecodedOnceReference"},
        {"BM_RowsKeepDecodedIcon", "BM_BareRowsDecodedOnceReference"},
        {"BM_PushesCoalesced", "BM_ReloadPerPushReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
