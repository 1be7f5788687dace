// The snapshot editor's two heaviest clicks, each beside a plain Qt way of doing the same in the
// same run. One wheel notch on a 3840 x 2160 snapshot (display size, placement, and the repaint
// of the picture widget) beside a bare QLabel showing the same picture scaled by
// QImage::scaled to the same display size. Blurring an 800 x 600 selection of a 1920 x 1080
// picture through UpdateDrawWidget (radius 30, then the repaint) beside QGraphicsBlurEffect
// rendering the same rectangle (radius 30) into a picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWheelEvent>

#include "BenchRatioReporter.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotImgWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "core/DpiInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Draws the same pixels for the same size on every call, so both sides of a pair work on equal
// pictures. The gradient fills the background and the bars add hard edges for scaling and blurring
// to work on.
QImage Picture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 90, 160));
    gradient.setColorAt(1, QColor(230, 180, 60));
    p.fillRect(image.rect(), gradient);
    // Bars start every 1/60 of the width but are only 1/70 wide, so the gradient shows between
    // them: at 3840 wide a bar of 54 pixels starts every 64. The hue ends at 59 * 6 = 354, inside
    // the 0 to 359 that fromHsv takes.
    for (int i = 0; i < 60; ++i)
        p.fillRect(
            QRect(i * size.width() / 60, (i * 97) % size.height(), size.width() / 70, size.height() / 12),
            QColor::fromHsv(i * 6, 200, 220));
    return image;
}

// The editor has no parent, so the caller must delete it. Events are run once after show() and
// once after SetContent(), so that work queued by either is done before the caller starts timing.
SnapshotEditorWidget *NewEditor(const QSize &picture)
{
    auto *editor = new SnapshotEditorWidget(0, nullptr);
    editor->resize(1280, 800);
    editor->show();
    QCoreApplication::processEvents();
    // A local picture: the pointer given to SetContent() is good only until this function returns.
    QImage image = Picture(picture);
    editor->SetSnapshotId(1);
    editor->SetContent(&image, QStringLiteral("Lobby"), QStringLiteral("2026/03/09 10:00:00"));
    QCoreApplication::processEvents();
    return editor;
}

// sendEvent() runs the handler before it returns, so the event can live on the stack and the
// handler's cost falls inside the caller's timing. A delta of 120 is one notch of a common wheel,
// and its sign gives the direction.
void Wheel(QWidget *widget, int delta)
{
    const QPoint at = widget->rect().center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void BM_EditorWheelZoom4k(benchmark::State &state)
{
    SnapshotEditorWidget *editor = NewEditor(QSize(3840, 2160));
    // One notch before the timing, so the loop does not start from the zoom the editor opens with.
    Wheel(editor, 120);
    int delta = 120;
    for (auto _ : state) {
        Wheel(editor, delta);
        // repaint() paints at once, where update() would only queue the painting and leave it out
        // of the measured pass.
        editor->GetDrawWidget()->repaint();
        // Turning the wheel back and forth keeps the zoom from running to one end, however many
        // passes are made.
        delta = -delta;
    }
    state.counters["zoom"] = editor->GetZoomLevel();
    delete editor;
}
BENCHMARK(BM_EditorWheelZoom4k)->Unit(benchmark::kMillisecond);

void BM_QLabelScaledReference(benchmark::State &state)
{
    const QImage picture = Picture(QSize(3840, 2160));
    QLabel label;
    label.resize(1280, 760);
    label.show();
    QCoreApplication::processEvents();
    // The editor's display sizes at zoom 1 and 2 of the same area.
    const QSize sizes[2] = {SnapshotEditorWidget::DisplaySize(picture.size(), label.size(), 1),
                            SnapshotEditorWidget::DisplaySize(picture.size(), label.size(), 2)};
    int step = 0;
    for (auto _ : state) {
        // Each pass scales from the full 3840 x 2160 picture, with the fast transformation that
        // scaled() uses by default, so no quality is lost from pass to pass.
        label.setPixmap(QPixmap::fromImage(picture.scaled(sizes[step], Qt::KeepAspectRatio)));
        label.repaint();
        step = 1 - step;
    }
}
BENCHMARK(BM_QLabelScaledReference)->Unit(benchmark::kMillisecond);

void BM_EditorBlur800x600(benchmark::State &state)
{
    SnapshotEditorWidget *editor = NewEditor(QSize(1920, 1080));
    editor->SlotBlurImage();
    // The window rectangle that covers picture pixels (400, 200) to (1200, 800).
    const double k = double(editor->GetDrawWidget()->width()) / 1920;
    // The scale and the bounds are read once, so they hold only while the editor keeps its size
    // and zoom during the loop.
    const QRect bounds = editor->GetPictureBounds();
    for (auto _ : state) {
        // With a draw widget 960 wide, k is 0.5 and the rectangle starts 200, 100 inside the
        // bounds and measures 401 x 301; the added 1 makes up for the cut fraction. It is built
        // anew on each pass, so whatever the call does to it is not carried over.
        QRect rect(bounds.left() + int(400 * k), bounds.top() + int(200 * k), int(800 * k) + 1,
                   int(600 * k) + 1);
        editor->UpdateDrawWidget(rect);
        editor->GetDrawWidget()->repaint();
    }
    delete editor;
}
BENCHMARK(BM_EditorBlur800x600)->Unit(benchmark::kMillisecond);

void BM_GraphicsBlurEffectReference(benchmark::State &state)
{
    const QImage picture = Picture(QSize(1920, 1080));
    const QPixmap part = QPixmap::fromImage(picture.copy(400, 200, 800, 600));
    QGraphicsScene scene;
    auto *item = scene.addPixmap(part);
    // The item takes ownership of the effect and the scene owns the item, so nothing is deleted by
    // hand.
    auto *effect = new QGraphicsBlurEffect;
    effect->setBlurRadius(30);
    item->setGraphicsEffect(effect);
    QImage out(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        // The blurred edges are partly transparent, so without this fill the pixels of the pass
        // before would show through them.
        out.fill(Qt::black);
        QPainter painter(&out);
        scene.render(&painter, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600));
        painter.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_GraphicsBlurEffectReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, as its constructor loads the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    SnapshotSetting::CreateInstance();
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(80, QLatin1Char('0')));
    benchmark::Initialize(&argc, argv);
    // Each pair names the project's benchmark first and its reference second. The strings must
    // match the function names, so rename both together.
    BenchRatioReporter reporter({{"BM_EditorWheelZoom4k", "BM_QLabelScaledReference"},
                                 {"BM_EditorBlur800x600", "BM_GraphicsBlurEffectReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    SnapshotSetting::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
