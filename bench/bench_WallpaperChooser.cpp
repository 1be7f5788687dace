// The wallpaper chooser's grid against the simulator: 200 built-in wallpapers listed, every
// thumbnail fetched (in parallel, one getter per cell) and the grid painted, then scrolled to its
// end and painted again; beside the reference doing the same work with bare Qt: the same 200
// addresses fetched by a plain QNetworkAccessManager, decoded into a QStandardItemModel and
// painted by a QTableView with the default delegate, scrolled and painted again. Both paint into
// an off-screen picture of the same size. The ratios (ours / reference) of CPU time are printed
// at the end; the wall times include the simulator's answers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "BenchRatioReporter.h"
#include "desktop/ImageGetter.h"
#include "desktop/wallpaper/DefaultWallpaperPage.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/WallpaperUrls.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {
constexpr int kImages = 200;
const QSize kViewSize(600, 700);
SimServer *g_sim = nullptr;

bool WaitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void PaintAndScroll(QAbstractScrollArea *view)
{
    QPixmap target(kViewSize);
    view->render(&target);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->render(&target);
    benchmark::DoNotOptimize(target);
}

void ChooserGrid(benchmark::State &state)
{
    for (auto _ : state) {
        DefaultWallpaperPage page(nullptr, nullptr);
        page.resize(kViewSize);
        page.show();  // lists on its first show
        if (!WaitFor([&] { return page.GetPendingThumbnails() == 0; })) {
            state.SkipWithError("thumbnails did not arrive");
            return;
        }
        PaintAndScroll(page.GetGrid());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["thumbnails"] = kImages;
}

void BareTableView(benchmark::State &state)
{
    QNetworkAccessManager manager;
    const QString prefix = ImageGetter::GetPathPrefix(0);
    for (auto _ : state) {
        QStandardItemModel model(0, 4);
        QTableView view;
        view.setModel(&model);
        view.horizontalHeader()->setDefaultSectionSize(ImageGridView::ColumnWidth());
        view.verticalHeader()->setDefaultSectionSize(ImageGridView::RowHeight());
        view.resize(kViewSize);
        view.show();
        int pending = kImages;
        for (int i = 0; i < kImages; ++i) {
            auto *item = new QStandardItem(QStringLiteral("Wallpaper%1").arg(i + 1));
            model.setItem(i / 4, i % 4, item);
            QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(WallpaperUrls::DefaultWallpaper(prefix, i + 1, true))));
            QObject::connect(reply, &QNetworkReply::finished, [reply, item, &pending] {
                QImage image;
                image.loadFromData(reply->readAll());
                item->setData(QPixmap::fromImage(image), Qt::DecorationRole);
                reply->deleteLater();
                --pending;
            });
        }
        if (!WaitFor([&] { return pending == 0; })) {
            state.SkipWithError("thumbnails did not arrive");
            return;
        }
        PaintAndScroll(&view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["thumbnails"] = kImages;
}

BENCHMARK(ChooserGrid)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BareTableView)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    Json::Value count;
    count["defaultWallpaperCount"] = kImages;
    sim.Control("POST", QStringLiteral("/__sim/server_info"), count);
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value body;
    body["account"] = "admin";
    const Json::Value data = sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body)["data"];
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(),
                                                    QString::fromStdString(data["sid"].asString()), false, QString(),
                                                    QString());
    GlobalStore::GetGlobalInfo()->SetUserInfo(count);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"ChooserGrid/iterations:10", "BareTableView/iterations:10"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
