// Window manager: opening, raising and closing 50 managed app windows (placement, stacking list,
// focus, related windows, factory recycling) beside 50 bare child widgets shown, raised and
// closed in the same run; and one mouse press routed through HandleMouseEvent over 50 stacked
// windows beside QWidget::childAt on the same layout. Runs on the offscreen platform; the CPU
// ratios (ours / reference) are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "BenchRatioReporter.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {

// Shared by both sides of each pair, so they handle the same number of windows. The
// open/raise/close runs report one item per window, while their time per iteration covers the
// whole batch of 50.
constexpr int kWindows = 50;
// Points at a local of main, so it is set before the benchmarks run and must not be used after
// main returns.
FakeMainDialog *g_dialog = nullptr;

void ManagedOpenRaiseClose(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    for (auto _ : state) {
        QList<BorvAppWindow *> apps;
        for (int i = 0; i < kWindows; ++i) {
            auto *app = qobject_cast<BorvAppWindow *>(
                windows->CreateApp(g_dialog->GetScreen(0), APP_PTZ_CONTROL, 0, nullptr));
            app->Show(nullptr);
            apps.append(app);
        }
        for (BorvAppWindow *app : apps) {
            windows->FocusAndShowWin(app);
        }
        for (BorvAppWindow *app : apps) {
            app->SlotClose();
        }
        // No event loop runs between iterations, so pending deferred deletes are delivered here.
        // Otherwise they would pile up and slow later iterations; this way their cost also counts
        // in the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * kWindows);
}

void BareOpenRaiseClose(benchmark::State &state)
{
    for (auto _ : state) {
        QList<QWidget *> widgets;
        for (int i = 0; i < kWindows; ++i) {
            auto *widget = new QWidget(g_dialog);
            // close() then schedules the deletion, which the sendPostedEvents call below carries
            // out. The pointers in the list dangle from there on, which is why the list is rebuilt
            // in each iteration.
            widget->setAttribute(Qt::WA_DeleteOnClose);
            // The last window, i = 49, lands at (255, 285) and ends near (895, 705), still inside
            // the 1280x800 screen.
            widget->setGeometry(10 + i * 5, 40 + i * 5, 640, 420);
            widget->show();
            widget->raise();
            widgets.append(widget);
        }
        // Goes in creation order, so each call takes the widget that is then lowest of the 50 and
        // moves it to the top; no raise is a no-op.
        for (QWidget *widget : widgets) {
            widget->raise();
        }
        for (QWidget *widget : widgets) {
            widget->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * kWindows);
}

// 50 windows cascaded on the screen; the press lands on the bottom-most one, below the others.
void ManagedMousePress(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    QList<BorvAppWindow *> apps;
    for (int i = 0; i < kWindows; ++i) {
        auto *app = qobject_cast<BorvAppWindow *>(
            windows->CreateApp(g_dialog->GetScreen(0), APP_FISHEYE, 0, nullptr));
        app->Show(nullptr);
        // Only window 0 contains the press at (5, 45): it spans x 0-199 and y 40-189, while window
        // 1 already starts at x = 15. Set after Show so that this layout is the one in place for
        // the loop.
        app->setGeometry(i * 15, 40 + i * 10, 200, 150);
        apps.append(app);
    }
    const QPoint global = g_dialog->mapToGlobal(QPoint(5, 45));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 45), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    for (auto _ : state) {
        windows->HandleMouseEvent(&press);
    }
    // The library may call this function several times while it settles the iteration count, so
    // each call has to remove its own windows.
    for (BorvAppWindow *app : apps) {
        app->SlotClose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BareChildAt(benchmark::State &state)
{
    QList<QWidget *> widgets;
    for (int i = 0; i < kWindows; ++i) {
        auto *widget = new QWidget(g_dialog);
        // childAt searches from the topmost child down, so it passes over 49 widgets before it
        // hits the first one.
        widget->setGeometry(i * 15, 40 + i * 10, 200, 150);
        widget->show();
        widgets.append(widget);
    }
    for (auto _ : state) {
        // Keeps the otherwise unused result alive, so the call can't be optimised away.
        benchmark::DoNotOptimize(g_dialog->childAt(5, 45));
    }
    qDeleteAll(widgets);
}

BENCHMARK(ManagedOpenRaiseClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareOpenRaiseClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(ManagedMousePress);
BENCHMARK(BareChildAt);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication constructor, which picks the platform plugin. A value set by
    // the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    dialog.show();
    g_dialog = &dialog;
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    benchmark::Initialize(&argc, argv);
    // Each pair is ours first, then the reference, spelled as the functions are registered above.
    BenchRatioReporter reporter(
        {{"ManagedOpenRaiseClose", "BareOpenRaiseClose"}, {"ManagedMousePress", "BareChildAt"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Teardown runs while the dialog and the application still exist; both are locals destroyed
    // only after main returns.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    return 0;
}
