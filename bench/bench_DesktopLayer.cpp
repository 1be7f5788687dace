// The desktop layer's background at 1920x1080 in each wallpaper position, beside the bare
// QPainter call that draws the same picture onto the same canvas (drawPixmap into the placed
// rectangle, drawTiledPixmap for "tile"), each after the same colour fill. The picture is a
// 1600x900 image (tiles: 256x256). CPU time is compared; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "desktop/desk/DesktopLayer.h"
#include "skin/UiEnvironment.h"

namespace {
const QSize kArea(1920, 1080);
const char *const kModes[] = {"center", "fill", "fit", "stretch", "tile"};

QPixmap Picture(bool tile)
{
    QImage image(tile ? QSize(256, 256) : QSize(1600, 900), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
        }
    }
    return QPixmap::fromImage(image);
}

void BM_DesktopLayer(benchmark::State &state)
{
    const QString mode = QString::fromLatin1(kModes[state.range(0)]);
    const QPixmap picture = Picture(mode == QLatin1String("tile"));
    QPixmap canvas(kArea);
    for (auto _ : state) {
        DesktopLayer::PaintWallpaper(canvas, QColor(0, 121, 188), picture, mode, true);
        benchmark::DoNotOptimize(canvas.cacheKey());
    }
    state.SetLabel(mode.toStdString());
}

void BM_QPainterReference(benchmark::State &state)
{
    const QString mode = QString::fromLatin1(kModes[state.range(0)]);
    const QPixmap picture = Picture(mode == QLatin1String("tile"));
    QPixmap canvas(kArea);
    QSize size = picture.size();
    if (mode == QLatin1String("fill")) {
        size = size.scaled(kArea, Qt::KeepAspectRatioByExpanding);
    } else if (mode == QLatin1String("fit")) {
        size = size.scaled(kArea, Qt::KeepAspectRatio);
    } else if (mode == QLatin1String("stretch")) {
        size = kArea;
    }
    const QRect placed(QPoint((kArea.width() - size.width()) / 2, (kArea.height() - size.height()) / 2),
                       size);
    for (auto _ : state) {
        canvas.fill(QColor(0, 121, 188));
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (mode == QLatin1String("tile")) {
            painter.drawTiledPixmap(QRect(QPoint(0, 0), kArea), picture);
        } else {
            painter.drawPixmap(placed, picture);
        }
        painter.end();
        benchmark::DoNotOptimize(canvas.cacheKey());
    }
    state.SetLabel(mode.toStdString());
}

BENCHMARK(BM_DesktopLayer)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterReference)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 5; ++i) {
        pairs.emplace_back("BM_DesktopLayer/" + std::to_string(i),
                           "BM_QPainterReference/" + std::to_string(i));
    }
    BenchRatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    DpiInfo::FreeInstance();
    return 0;
}
