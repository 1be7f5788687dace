// 1,000 text frames of one POS device to the 16 overlays of a 4 x 4 live view (each appends,
// wraps to half its width, keeps what two columns show and repaints), beside a bare QWidget per
// cell that keeps the same lines and draws them with QPainter::drawText; both paint into an image
// of the cell's size after every frame. CPU time is compared; the ratio (project / reference) is
// printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "store/GlobalStore.h"
#include "storeutil/TransOsdMsgInfo.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kFrames = 1000;
constexpr int kOverlays = 16;
const QSize kCell(480, 270);

QString Line(int i)
{
    return QStringLiteral("Item %1  Espresso double shot  %2.%3").arg(i, 4).arg(1 + i % 9).arg(i % 100, 2, 10, QLatin1Char('0'));
}

// The reference: the lines kept, the last 20 drawn one under the other.
class BareText : public QWidget
{
public:
    void Add(const QString &line)
    {
        m_lines << line;
        if (m_lines.size() > 20)
            m_lines.removeFirst();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        int y = 4;
        for (const QString &line : qAsConst(m_lines)) {
            painter.drawText(QRect(4, y, width() - 8, 20), Qt::TextSingleLine, line);
            y += 20;
        }
    }

private:
    QStringList m_lines;
};

void BM_TransOverlayFrames(benchmark::State &state)
{
    QWidget parent;
    parent.resize(kCell);
    std::vector<TransOsdMsgWidget *> overlays;
    TransOsdMsgInfo style;
    style.bgTransparency = 40;
    for (int i = 0; i < kOverlays; ++i) {
        auto *overlay = new TransOsdMsgWidget(&parent);
        overlay->resize(kCell);
        overlay->SlotSetOsdInfo(style);
        overlay->SlotSetEnabled(true);
        overlays.push_back(overlay);
    }
    QImage image(kCell, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            Json::Value message(Json::objectValue);
            message["content"] = Line(frame).toStdString();
            message["linebreak"] = "1";
            for (TransOsdMsgWidget *overlay : overlays) {
                overlay->SlotWebSocketUpdate(message);
                overlay->render(&image);
            }
        }
        benchmark::DoNotOptimize(overlays.front()->GetContentString().size());
    }
}
BENCHMARK(BM_TransOverlayFrames)->Unit(benchmark::kMillisecond);

void BM_BareTextReference(benchmark::State &state)
{
    QWidget parent;
    std::vector<BareText *> cells;
    for (int i = 0; i < kOverlays; ++i) {
        auto *cell = new BareText;
        cell->setParent(&parent);
        cell->resize(kCell);
        cells.push_back(cell);
    }
    QImage image(kCell, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const QString line = Line(frame);
            for (BareText *cell : cells) {
                cell->Add(line);
                cell->render(&image);
            }
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_BareTextReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_TransOverlayFrames", "BM_BareTextReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
