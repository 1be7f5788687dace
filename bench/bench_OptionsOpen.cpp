// Opening the personal options window against the simulator, signed in as an administrator of
// an "NVR" host (so all five tabs load): from the window manager's CreateApp to the window
// unmasked with every tab loaded ("LoadOptions" and the local display's "GetAutoLogin" in one
// request group), then closed; beside the same two requests sent bare through SendWebApi and
// awaited. The ratios (ours / reference) of CPU time are printed at the end; the wall times
// include the simulator's answers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "BenchRatioReporter.h"
#include "apps/AppRegistrar.h"
#include "apps/options/OptionsWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// Set by main to a dialog on its own stack before the benchmarks run. OpenOptionsWindow takes
// screen 0 from it and does not own it.
FakeMainDialog *g_dialog = nullptr;

// Polls done about once a millisecond, running the event loop in between. The condition is tested
// before the clock, so one that already holds returns true at once; false means more than 20
// seconds went by.
bool WaitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000) {
            return false;
        }
        // A nested loop lets queued events, timers and socket activity on this thread go on while
        // the caller waits. A plain sleep here would hold up the very answers being waited for.
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Takes one off a counter that belongs to the caller. Execute ignores its arguments, so the count
// says how many callbacks ran and nothing about their results.
class CountingCallback : public BorvWebApiCallback
{
public:
    explicit CountingCallback(int *left) : m_left(left) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool, QSharedPointer<WebApiInfo>) override { --*m_left; }

private:
    int *m_left;
};

void OpenOptionsWindow(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    for (auto _ : state) {
        // The cast gives null both when no window was created and when the window is of another
        // type, so one test covers both. The local display tab stands for the full set of five.
        auto *app = qobject_cast<OptionsWidget *>(
            windows->CreateApp(g_dialog->GetScreen(0), APP_PERSONAL_SETTINGS, 0, nullptr));
        if (!app || !app->GetLocalDisplayTab()) {
            state.SkipWithError("no options window with five tabs");
            return;
        }
        bool loaded = false;
        // Connected before Show, so a load that finishes while the window is being shown is still
        // noticed.
        QObject::connect(app, &OptionsWidget::SigLoaded, [&loaded] { loaded = true; });
        app->Show(nullptr);
        app->Activate();
        // Both conditions are needed: the signal tells that the data arrived, the mask check that
        // the window is usable again. Waiting for one alone could end the iteration early.
        if (!WaitFor([&] { return loaded && !app->IsMasking(); })) {
            state.SkipWithError("the window did not load");
            return;
        }
        windows->CloseApp(app);
        // Destroys objects waiting on deleteLater inside the timed iteration, so their cost is
        // counted here and they do not pile up over the 30 iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BareRequests(benchmark::State &state)
{
    for (auto _ : state) {
        // One count per request. Both are sent before the wait, so they may overlap; left goes 2,
        // 1, 0 in whichever order the answers come.
        int left = 2;
        SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("LoadOptions"), 1, 0, Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new CountingCallback(&left)));
        SendWebApi(QStringLiteral("BORV.Vantory.LocalDisplay"), QStringLiteral("GetAutoLogin"), 1, 0, Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new CountingCallback(&left)));
        if (!WaitFor([&] { return left == 0; })) {
            state.SkipWithError("the requests did not answer");
            return;
        }
    }
}

// The fixed count becomes part of the reported name, as in "OpenOptionsWindow/iterations:30". The
// pair given to the reporter in main must change along with it.
BENCHMARK(OpenOptionsWindow)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BareRequests)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, because that is when Qt picks its platform plugin. A
    // value already in the environment wins.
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
    Json::Value host;
    host["model"] = "VR-NVR1218";
    sim.Control("POST", QStringLiteral("/__sim/stores/host"), host);
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    UserSettingMgr::CreateInstance();
    Json::Value body;
    body["account"] = "admin";
    const Json::Value data = sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body)["data"];
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), QString::fromStdString(data["sid"].asString()),
                            false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    bool sessionDone = false;
    bool serversDone = false;
    // Connected before the two loads start, so that neither signal can be missed. The loads run
    // side by side and one wait covers both.
    QObject::connect(GlobalStore::GetSession(), &BorvSessionData::SigInfoChanged, [&] { sessionDone = true; });
    QObject::connect(GlobalStore::GetServerList(), &BorvServerList::SigServerLoadDone, [&] { serversDone = true; });
    GlobalStore::GetSession()->Load();
    GlobalStore::GetServerList()->LoadServerList();
    if (!WaitFor([&] { return sessionDone && serversDone; })) {
        fprintf(stderr, "the sign-in data did not load\n");
        return 1;
    }
    // Reads the model name out of the session data, so it has to come after the wait above.
    GlobalStore::GetServerList()->SetLocalhostModel(
        GlobalStore::GetSession()->GetStrData(QStringLiteral("CRV_MODEL_NAME"), QString()));

    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    g_dialog = &dialog;
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"OpenOptionsWindow/iterations:30", "BareRequests/iterations:30"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Torn down in the reverse order of creation, with the simulator stopped last so that it
    // outlives the web API manager.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
