// App windows: one window of the message-type settings opened and closed through its factory
// (construction, taskbar icon, close), through the window manager (checks, placement, stacking,
// factory), and its taskbar icon alone made and removed; beside one bare widget holding one
// button constructed and deleted in the same run. Runs on the offscreen platform; the CPU
// ratios (ours / reference) are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "BenchRatioReporter.h"
#include "desktop/AppFactory.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/ScreenBaseIf.h"
#include "widget/TaskbarBaseIf.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

FakeMainDialog *g_dialog = nullptr;

void FactoryOpenClose(benchmark::State &state)
{
    AppFactory<TaskQueueAdvancedWidget> factory;
    for (auto _ : state) {
        BorvAppWindow *window = factory.PrepareInstance(0, g_dialog->GetScreen(0));
        factory.RecycleInstance(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void WindowMgrOpenClose(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    for (auto _ : state) {
        auto *app = qobject_cast<BorvAppWindow *>(
            windows->CreateApp(g_dialog->GetScreen(0), APP_DESKTOP_NOTIFY_SETTING, 0, nullptr));
        windows->CloseApp(app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TaskbarIconMakeRemove(benchmark::State &state)
{
    TaskQueueAdvancedWidget window(0, g_dialog->GetScreen(0));
    TaskbarBaseIf *taskbar = g_dialog->GetScreen(0)->GetTaskBarIf();
    for (auto _ : state) {
        window.CreateTaskBarIcon();
        taskbar->RemoveAppIcon(&window, nullptr);
    }
}

void BareWidgetWithButton(benchmark::State &state)
{
    for (auto _ : state) {
        auto *widget = new QWidget(g_dialog);
        auto *button = new QPushButton(QStringLiteral("Save"), widget);
        benchmark::DoNotOptimize(button);
        delete widget;
    }
}

BENCHMARK(FactoryOpenClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowMgrOpenClose)->Unit(benchmark::kMicrosecond);
BENCHMARK(TaskbarIconMakeRemove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWidgetWithButton)->Unit(benchmark::kMicrosecond);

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
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    g_dialog = &dialog;
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"FactoryOpenClose", "BareWidgetWithButton"},
                                 {"WindowMgrOpenClose", "BareWidgetWithButton"},
                                 {"TaskbarIconMakeRemove", "BareWidgetWithButton"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    return 0;
}
