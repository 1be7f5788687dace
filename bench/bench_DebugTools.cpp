// The debug tools on the event path: mouse moves delivered to a widget through
// QApplication::notify followed by the three tools' HandleEvent (as the main dialog hands them
// every event of a widget), with every tool off, with the UI inspection window on (picking the
// widget under the cursor) and with the input recorder recording (its application event filter
// copies each input event), beside bare QApplication::notify of the same event, same run. And
// the camera search tabs taking 2,000 found cameras with the duplicate filter on, beside a bare
// QSortFilterProxyModel with a fixed-string filter over the same rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QWidget>

#include "BenchRatioReporter.h"
#include "apps/camera/search/BorvCamSearchTab.h"
#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/debugtool/BorvDebugWidget.h"
#include "widget/debugtool/BorvMouseTrackWindow.h"
#include "widget/debugtool/DebugToolKeys.h"
#include "widget/debugtool/VtrycDebugWidget.h"

namespace {

// Shared by the benchmarks below, which take no parameters of their own: main fills these pointers
// before the first run and frees what they hold after the last, so no benchmark may delete or
// replace them.
QWidget *g_main = nullptr;
QWidget *g_target = nullptr;
BorvDebugWidget *g_inspect = nullptr;
BorvMouseTrackWindow *g_track = nullptr;
VtrycDebugWidget *g_tool = nullptr;
JournalConfigurer *g_config = nullptr;

// Brings the inspection window to the wanted state. The key press is sent only when the present
// mode differs from it, so a second call with the same value sends none; the benchmark library may
// enter a function several times while it settles the iteration count.
void SetInspection(bool on)
{
    g_config->SetLevel(LOG_CATEG_DEBUGTOOL, on ? LOG_LEVEL_DEBUG : LOG_LEVEL_INFO);
    if (on != g_inspect->IsDebugMode()) {
        QKeyEvent key(QEvent::KeyPress, DebugToolKeys::kInspectDebugModeKey, DebugToolKeys::kModifiers);
        g_inspect->HandleEvent(&key);
    }
}

// The timed loop shared by the notify benchmarks. With tools false only the bare notify runs, and
// the flag is tested inside the loop on both sides, so its cost doesn't tilt the ratio.
void Deliver(benchmark::State &state, bool tools)
{
    // The positions must agree with the geometry set in main: the target sits at (200, 200) in the
    // main widget, so local (5, 5) is (205, 205) there. One event object serves every iteration.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(205, 205), QPointF(205, 205), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    for (auto _ : state) {
        const bool result = qApp->QApplication::notify(g_target, &move);
        if (tools) {
            g_inspect->HandleEvent(&move);
            g_track->HandleEvent(&move);
            g_tool->HandleEvent(&move);
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BareNotify(benchmark::State &state)
{
    // Set here as well, since a command-line filter can change which benchmarks ran before this
    // one.
    SetInspection(false);
    Deliver(state, false);
}
BENCHMARK(BM_BareNotify);

void BM_ToolsAllOff(benchmark::State &state)
{
    SetInspection(false);
    Deliver(state, true);
}
BENCHMARK(BM_ToolsAllOff);

void BM_ToolsInspectionOn(benchmark::State &state)
{
    SetInspection(true);
    Deliver(state, true);
    // Runs after the timed loop, so switching back isn't measured and the mode doesn't leak into
    // later benchmarks.
    SetInspection(false);
}
BENCHMARK(BM_ToolsInspectionOn);

void BM_ToolsRecordingOn(benchmark::State &state)
{
    SetInspection(false);
    // The recording grows with every event; each batch starts a fresh one.
    g_track->GetRecorder()->SlotRecord();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(205, 205), QPointF(205, 205), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    for (auto _ : state) {
        // Through the application's notify, which runs its event filters.
        const bool result = QCoreApplication::sendEvent(g_target, &move);
        g_inspect->HandleEvent(&move);
        g_track->HandleEvent(&move);
        g_tool->HandleEvent(&move);
        benchmark::DoNotOptimize(result);
    }
    // Without the stop, later benchmarks would run with the recorder still on.
    g_track->GetRecorder()->SlotStop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToolsRecordingOn);

CamSearchData Camera(int i)
{
    CamSearchData data;
    data.vendor = i % 5 == 0 ? QStringLiteral("ONVIF") : QStringLiteral("Korvix");
    data.model = QStringLiteral("KX-%1").arg(i % 40);
    data.ip = QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg((i / 256) % 256).arg(i % 256);
    data.port = 80 + i % 3;
    data.mac = QStringLiteral("00:11:32:%1").arg(i, 6, 16, QLatin1Char('0'));
    return data;
}

void BM_SearchTabs2000DupFilter(benchmark::State &state)
{
    QList<CamSearchData> cameras;
    for (int i = 0; i < 2000; ++i) {
        cameras << Camera(i);
    }
    for (auto _ : state) {
        // A fresh tab per iteration, so the rows go into an empty one; building and destroying it
        // is part of the time.
        BorvCamSearchTab tab(nullptr);
        // Both filters are set before the first camera arrives, so the adding is measured with
        // them in place.
        tab.SlotUpdateFilterDev(true);
        tab.SlotUpdateFilterText(QStringLiteral("kx"));
        for (const CamSearchData &camera : cameras) {
            tab.SlotAddCamData(camera);
        }
        tab.SlotFinishSearch();
        benchmark::DoNotOptimize(tab.GetGeneralTable());
    }
    // Counts cameras, not passes, so the printed rate is cameras per second.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SearchTabs2000DupFilter)->Unit(benchmark::kMillisecond);

void BM_BareProxyFixedString2000(benchmark::State &state)
{
    QList<CamSearchData> cameras;
    for (int i = 0; i < 2000; ++i) {
        cameras << Camera(i);
    }
    for (auto _ : state) {
        QStandardItemModel model(0, 5);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        // Column -1 makes the proxy match against all columns. Each model name contains "KX" and
        // case is ignored, so all 2,000 rows pass.
        proxy.setFilterKeyColumn(-1);
        proxy.setDynamicSortFilter(true);
        proxy.setFilterFixedString(QStringLiteral("kx"));
        for (const CamSearchData &camera : cameras) {
            // The model takes ownership of the items and frees them when it is destroyed at the
            // end of the iteration.
            model.appendRow({new QStandardItem(camera.vendor), new QStandardItem(camera.model),
                             new QStandardItem(camera.ip), new QStandardItem(QString::number(camera.port)),
                             new QStandardItem(camera.mac)});
        }
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_BareProxyFixedString2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir journalDir;
    // The process id keeps the journal names of two simultaneous runs apart.
    const QString identifier = QStringLiteral("benchdebugtools%1").arg(QCoreApplication::applicationPid());
    g_config = new JournalConfigurer(nullptr, identifier);
    g_config->SetLogPath(journalDir.path());
    // Quiets every category first; SetInspection later changes the level of the debug tool
    // category alone.
    g_config->SetLevel(LOG_CATEG_ALL, LOG_LEVEL_ERROR);
    JournalSender::CreateInstance(identifier);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    g_main = new QWidget;
    g_main->resize(800, 600);
    g_target = new QWidget(g_main);
    g_target->setGeometry(200, 200, 100, 100);
    g_main->show();
    g_inspect = new BorvDebugWidget(g_main);
    g_track = new BorvMouseTrackWindow(g_main);
    g_tool = new VtrycDebugWidget(g_main, identifier);
    benchmark::Initialize(&argc, argv);
    // Each pair is measured name, then reference, and must match the registered function names.
    // BM_BareNotify is the reference for three of them.
    BenchRatioReporter reporter({{"BM_ToolsAllOff", "BM_BareNotify"},
                                 {"BM_ToolsInspectionOn", "BM_BareNotify"},
                                 {"BM_ToolsRecordingOn", "BM_BareNotify"},
                                 {"BM_SearchTabs2000DupFilter", "BM_BareProxyFixedString2000"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The tools go before the main widget they were built on; deleting that also deletes its child
    // g_target. All this happens while the QApplication and the temporary journal folder still
    // exist, as both are locals of main.
    delete g_tool;
    delete g_track;
    delete g_main;
    JournalSender::FreeInstance();
    delete g_config;
    return 0;
}
