// The desktop widgets beside bare Qt doing the same work:
//  - one sample tick of the resource monitor (bars, rates, and the chart's range, ticks and
//    clipped lines over 180 s of two series, painted into an image), beside a bare
//    QPainter::drawPolyline of the same points on a widget of the same size;
//  - rebuilding the clients list for 100 connections (rows made, laid out and deleted), beside a
//    bare QVBoxLayout of 100 rows of three QLabels.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "desktop/miniwidget/ClientStatusMiniWidget.h"
#include "desktop/miniwidget/NetIoChart.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"

namespace {
constexpr int kRows = 100;

// One utilisation reply of the server (one interface beside the whole server).
Json::Value Reply(int time)
{
    Json::Value data;
    data["time"] = time;
    data["cpu"]["system_load"] = 37;
    data["cpu"]["user_load"] = 50;
    data["memory"]["real_usage"] = 64;
    Json::Value total;
    total["device"] = "total";
    total["tx"] = 4096000;
    total["rx"] = 8192000;
    Json::Value lan;
    lan["device"] = "eth0";
    lan["tx"] = (300 + (time * 37) % 900) * 1024;
    lan["rx"] = (500 + (time * 53) % 1400) * 1024;
    data["network"].append(total);
    data["network"].append(lan);
    return data;
}

// A tick of the resource monitor: the worker merges one reply into its three minutes of history
// and announces it, the widget shows the figures and the chart is repainted.
void BM_ResourceMonitorTick(benchmark::State &state)
{
    ResourceMonitorMiniWidget widget(nullptr);
    widget.resize(widget.sizeHint());
    ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
    worker->Stop();
    int time = 1000;
    for (; time <= 1190; time += 5) {
        worker->Measured(Reply(time));  // fills the interface menu and the history
    }
    // Without a widget panel there is no chosen interface to look up: the chart is handed the
    // series the panel's lookup would give it.
    widget.GetChart()->SetHistories(worker->GetNetTxMap()->first(), worker->GetNetRxMap()->first());
    QImage image(widget.GetChart()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        worker->Measured(Reply(time));
        time += 5;
        widget.GetChart()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ResourceMonitorTick)->Unit(benchmark::kMicrosecond);

class PolylineWidget : public QWidget
{
public:
    QPolygon tx, rx;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(0x1E, 0xB3, 0x00), 2));
        painter.drawPolyline(rx);
        painter.setPen(QPen(QColor(0x00, 0x86, 0xE6), 2));
        painter.drawPolyline(tx);
    }
};

void BM_PolylineReference(benchmark::State &state)
{
    PolylineWidget widget;
    widget.resize(250, 91);
    ResourceUsageInfo usage;
    for (int time = 1000; time <= 1190; time += 5) {
        ResourceMeasureWorker::MergeReply(usage, Reply(time));
    }
    auto toPolygon = [](const QList<QPair<int, int>> &series) {
        QPolygon polygon;
        for (const auto &sample : series) {
            polygon << QPoint((sample.first - 1010) * 226 / 180, 67 - sample.second * 67 / 2100);
        }
        return polygon;
    };
    widget.tx = toPolygon(usage.tx.first());
    widget.rx = toPolygon(usage.rx.first());
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PolylineReference)->Unit(benchmark::kMicrosecond);

RecordPtrList Connections()
{
    RecordPtrList records;
    for (int i = 0; i < kRows; ++i) {
        auto record = QSharedPointer<Record>::create();
        record->data["id"] = i + 1;
        record->data["user"] = "operator" + std::to_string(i);
        record->data["ip"] = "192.0.2.1";
        record->data["client_type"] = i % 12;
        record->data["client_login_time"] = Json::Int64(1700000000000000LL + i * 1000000LL);
        records << record;
    }
    return records;
}

void BM_ClientListRebuild(benchmark::State &state)
{
    ClientStatusMiniWidget widget(nullptr);
    widget.resize(330, 175);
    const RecordPtrList records = Connections();
    for (auto _ : state) {
        widget.SlotClientStoreLoaded(widget.GetStore(), records);
        widget.layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ClientListRebuild)->Unit(benchmark::kMillisecond);

void BM_LabelRowsReference(benchmark::State &state)
{
    QWidget widget;
    widget.resize(330, 175);
    auto *layout = new QVBoxLayout(&widget);
    for (auto _ : state) {
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (int i = 0; i < kRows; ++i) {
            auto *row = new QWidget(&widget);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->addWidget(new QLabel(QStringLiteral("operator%1").arg(i), row));
            rowLayout->addWidget(new QLabel(QStringLiteral("Web Client"), row));
            rowLayout->addWidget(new QLabel(QStringLiteral("01:02:03"), row));
            row->setVisible(i < 4);
            layout->addWidget(row);
        }
        layout->activate();
    }
}
BENCHMARK(BM_LabelRowsReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    ResourceMeasureWorker::CreateInstance();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ResourceMonitorTick", "BM_PolylineReference"},
                                 {"BM_ClientListRebuild", "BM_LabelRowsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceMeasureWorker::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
