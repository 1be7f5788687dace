// App windows: one window of the message-type settings opened and closed through its factory
// (construction, taskbar icon, close), through the window manager (checks, placement, stacking,
// factory), and its taskbar icon alone made and removed; beside one bare widget holding one
// button constructed and deleted in the same run. Then every app that has a window of its own,
// one row each ("OpenApp/<name>"): created through the window manager, shown, closed and
// deleted, signed in as an administrator (every operation allowed) without a server (requests
// fail at once). Runs on the
// offscreen platform; the CPU ratios (ours / reference) are printed at the end.
// `--grab <folder>` saves a picture of each app's window, as first shown, to <folder>/<name>.png
// (and one of each page of its tabs and of each drop-down its buttons open)
// (run it with QT_SCALE_FACTOR=2 for the second scale), to compare two builds pixel for pixel.
// `--widgets` prints, for each app's window as first shown, how many widgets it holds and how
// many of them are not visible, by class, to find what a window builds that nobody sees yet.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "BenchRatioReporter.h"
#include "apps/AppRegistrar.h"
#include "desktop/AppFactory.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"
#include "platform/WebEngineSandbox.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/TaskbarBaseIf.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {

FakeMainDialog *g_dialog = nullptr;
QString g_grabDir;
bool g_countWidgets = false;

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

// The window as shown, then each page of each of its tab widgets in turn (<name>-tab<w>-<i>.png).
void GrabWindow(QWidget *window, const QString &name)
{
    const QDir folder(g_grabDir);
    window->grab().save(folder.filePath(name + ".png"));
    // Each drop-down and filter panel its buttons open (<name>-popup<k>.png).
    int popup = 0;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (!button->isVisible() || !button->isCheckable() ||
            !(qobject_cast<BorvMenuButton *>(button) || qobject_cast<BorvFilterButton *>(button))) {
            continue;
        }
        button->setChecked(true);
        QCoreApplication::processEvents();
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *menu = qobject_cast<BorvFloatMenu *>(widget); menu && menu->isVisible()) {
                menu->grab().save(folder.filePath(QStringLiteral("%1-popup%2.png").arg(name).arg(popup++)));
            }
        }
        button->setChecked(false);
        QCoreApplication::processEvents();
    }
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    for (int w = 0; w < tabs.size(); ++w) {
        if (!tabs[w]->isVisible()) {
            continue;
        }
        const int shown = tabs[w]->currentIndex();
        for (int i = 0; i < tabs[w]->count(); ++i) {
            tabs[w]->setCurrentIndex(i);
            QCoreApplication::processEvents();
            window->grab().save(folder.filePath(QStringLiteral("%1-tab%2-%3.png").arg(name).arg(w).arg(i)));
        }
        tabs[w]->setCurrentIndex(shown);
    }
}

void CountWidgets(QWidget *window, const QString &name)
{
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    QMap<QString, int> hidden;
    int hiddenCount = 0;
    for (QWidget *widget : widgets) {
        if (!widget->isVisible()) {
            ++hidden[QString::fromLatin1(widget->metaObject()->className())];
            ++hiddenCount;
        }
    }
    fprintf(stderr, "%s: %d widgets, %d not visible\n", qPrintable(name), int(widgets.size()), hiddenCount);
    for (auto it = hidden.cbegin(); it != hidden.cend(); ++it) {
        fprintf(stderr, "  %5d %s\n", it.value(), qPrintable(it.key()));
    }
}

// The app's name, or "type<n>" for an app registered without one: its row's name and its
// pictures' names.
QString AppRowName(BORV_APP type)
{
    const QString name = BorvAppFactory::GetAppNameByType(type);
    return name.isEmpty() ? QStringLiteral("type%1").arg(int(type)) : name;
}

// One app window opened and closed as the operator does it; the pooled live view and timeline
// go back to their pools.
void OpenApp(benchmark::State &state, BORV_APP type)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    bool counted = false;
    for (auto _ : state) {
        auto *app =
            qobject_cast<BorvAppWindow *>(windows->CreateApp(g_dialog->GetScreen(0), type, 0, nullptr));
        if (!app) {
            state.SkipWithError("the window manager made no window");
            return;
        }
        app->Show(nullptr);
        QCoreApplication::processEvents();
        if (!g_grabDir.isEmpty()) {
            GrabWindow(app, AppRowName(type));
        }
        if (g_countWidgets && !counted) {
            CountWidgets(app, AppRowName(type));
            counted = true;
        }
        windows->CloseApp(app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    // The help window's web engine starts as the client's does (without its sandbox as root).
    WebEngineSandbox::DecideForProcess();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int grabAt = args.indexOf(QStringLiteral("--grab"));
    if (grabAt > 0 && grabAt + 1 < args.size()) {
        g_grabDir = args.at(grabAt + 1);
        QDir().mkpath(g_grabDir);
    }
    g_countWidgets = args.contains(QStringLiteral("--widgets"));
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    // Every operation allowed, as the server tells an administrator's session: the apps gated by
    // an operation (door access, transactions) open as the others do.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
    // The host is an analytics server, so that the analytics app opens too.
    GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    g_dialog = &dialog;
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    std::vector<std::pair<std::string, std::string>> pairs{{"FactoryOpenClose", "BareWidgetWithButton"},
                                                           {"WindowMgrOpenClose", "BareWidgetWithButton"},
                                                           {"TaskbarIconMakeRemove", "BareWidgetWithButton"}};
    for (BORV_APP type : BorvAppFactory::GetWindowAppList()) {
        if (!BorvAppFactory::HasOwnWindow(type))
            continue;
        const std::string name = "OpenApp/" + AppRowName(type).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), OpenApp, type)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        pairs.emplace_back(name + "/iterations:10", "BareWidgetWithButton");
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    return 0;
}
