// How many "Save" requests reach the server for each scripted user action on the per-user
// desktop state (pin, unpin, a window resized, a shortcut dragged, a burst of 50 window moves),
// against the simulator: the manager keeps one save per member on its way and sends the latest
// value when it answers, so a burst costs a few requests, not one per change. The reference is
// the number of changes the action made (one request each when every change is sent on its own).
// Figures are counts (the "saves" and "changes" counters); the time column is the action's wall
// time including the round trips.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvWindowDefs.h"

namespace {
SimServer *g_sim = nullptr;

// A window of the host whose size and place are remembered.
class RememberedWindow : public BorvAppWindow
{
public:
    RememberedWindow() : BorvAppWindow(APP_EVENT, 0, nullptr) { SetWindowFlag(WINDOW_FLAG_APP_STATE, true); }
};

int SaveCount()
{
    int saves = 0;
    for (const Json::Value &entry : g_sim->Log()) {
        if (entry["api"].asString() == "BORV.Vantory.PersonalSettings.Image" &&
            entry["api_method"].asString() == "Save") {
            ++saves;
        }
    }
    return saves;
}

// Runs the event loop until every change is confirmed by the server.
bool WaitSaved()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        if (UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty() &&
            BorvWebApiMgr::GetInstance()->GetReqIdList(false).isEmpty()) {
            return true;
        }
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return false;
}

void Measure(benchmark::State &state, int changes, const std::function<void()> &action)
{
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_sim->Reset();
        Json::Value body;
        body["account"] = "admin";
        const Json::Value data = g_sim->Control("POST", QStringLiteral("/__sim/stores/signin"), body)["data"];
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), g_sim->Port(),
                                                        QString::fromStdString(data["sid"].asString()), false,
                                                        QString(), QString());
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        state.ResumeTiming();
        action();
        if (!WaitSaved()) {
            state.SkipWithError("saves did not finish");
            return;
        }
        state.PauseTiming();
        saves = SaveCount();
        state.ResumeTiming();
    }
    state.counters["saves"] = saves;
    state.counters["changes"] = changes;
}

void BM_Pin(benchmark::State &state)
{
    Measure(state, 1, []() { UserSettingMgr::GetInstance()->UpdatePinIcon({APP_LIVEVIEW, APP_EVENT}); });
}

void BM_Unpin(benchmark::State &state)
{
    Measure(state, 1, []() { UserSettingMgr::GetInstance()->UpdatePinIcon({APP_LIVEVIEW}); });
}

void BM_Resize(benchmark::State &state)
{
    RememberedWindow window;
    Measure(state, 1, [&window]() {
        window.resize(640, 480);
        UserSettingMgr::GetInstance()->UpdateAppSizePos(&window);
    });
}

void BM_ShortcutDragEnd(benchmark::State &state)
{
    Measure(state, 1, []() {
        Json::Value shortcut;
        shortcut["app"] = int(APP_LIVEVIEW);
        shortcut["x"] = 3;
        shortcut["y"] = 2;
        UserSettingMgr::GetInstance()->UpdateShortcut({shortcut});
    });
}

void BM_BurstOfMoves(benchmark::State &state)
{
    RememberedWindow window;
    window.resize(640, 480);
    Measure(state, 50, [&window]() {
        for (int i = 0; i < 50; ++i) {
            window.move(10 + i, 20 + i);
            UserSettingMgr::GetInstance()->UpdateAppSizePos(&window);
        }
    });
}

BENCHMARK(BM_Pin)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpin)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resize)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortcutDragEnd)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstOfMoves)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int appArgc = 1;
    QApplication app(appArgc, argv);
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UserSettingMgr::FreeInstance();
    AppSignaler::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
