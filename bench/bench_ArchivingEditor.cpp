// Opening the archiving editor of a scheduled task until it unmasks, against the simulator on
// loopback: the task imported from the store, the camera-listing sign-in ("LoginSourceCRV") and
// the host's share list ("ListRecShare") answered and shown; beside bare QNetworkAccessManager
// posts of the same two calls, both in flight at once as the editor sends them. Wall time is
// compared; the pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QUrlQuery>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingEditor.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "core/DpiInfo.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"

namespace {

// Both are filled in by main() before the benchmarks run and are read by Post(). g_sim points at a
// local of main(), so it is valid only while main() is running.
SimServer *g_sim = nullptr;
QString g_sid;
// Task 84 of the simulator: scheduled, running, its source signs in with the task's password.
constexpr int kTask = 84;

// Each iteration builds a new editor and deletes it inside the timed loop, so the measured wall
// time covers construction, showing, both answers and the teardown.
void BM_OpenEditorUntilUnmasked(benchmark::State &state)
{
    int failures = 0;
    for (auto _ : state) {
        auto *editor = new ArchivingEditor(kTask);
        editor->show();
        ArchivingPageMgr *mgr = editor->GetPageMgr();
        QElapsedTimer limit;
        limit.start();
        // All three conditions must hold together: the camera list loaded, at least one share in
        // the combo, and the mask gone. The 10 s limit ends the wait for an editor that never gets
        // there, so the run cannot hang.
        while (!(mgr->GetCamerasPage(nullptr)->IsListLoaded() &&
                 mgr->GetStoragePage(nullptr)->GetShareCombo()->count() > 0 && !editor->IsMasking()) &&
               limit.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        // Two or more camera rows pass; none or one adds a failure. The total is reported as a
        // counter and does not stop the run.
        failures += mgr->GetCamerasPage(nullptr)->GetModel()->rowCount() > 1 ? 0 : 1;
        delete editor;
    }
    state.counters["failures"] = failures;
}

// The caller owns the returned reply and has to release it once its body is read.
QNetworkReply *Post(QNetworkAccessManager &manager, const char *api, const char *method,
                    const QList<QPair<QString, QString>> &fields)
{
    // The port fills %1 first, then the two-string arg() fills %2 and %3 in a single pass.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/_______________________________________________________"
                                  "entry.cgi?api=%2&method=%3&version=1")
                       .arg(g_sim->Port())
                       .arg(QLatin1String(api), QLatin1String(method)));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // No sign-in goes through this manager, so the session id is put on each request by hand.
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", g_sid.toUtf8())}));
    QUrlQuery body;
    body.setQueryItems(fields);
    return manager.post(request, body.toString(QUrl::FullyEncoded).toUtf8());
}

void BM_BareRequestsReference(benchmark::State &state)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    int failures = 0;
    for (auto _ : state) {
        // Text values carry their own JSON quotes while numbers go bare. archId repeats the value
        // of kTask, so the two must change together for both benchmarks to ask about the same
        // task.
        QNetworkReply *login = Post(manager, "BORV.Vantory.Archiving.Pull", "LoginSourceCRV",
                                    {{"hostname", "\"10.0.8.20\""}, {"port", "\"5001\""}, {"username", "\"archiver\""},
                                     {"srcCrvId", "-1"}, {"archId", "84"}});
        QNetworkReply *shares = Post(manager, "BORV.Vantory.Share", "ListRecShare", {{"crvId", "0"}});
        QEventLoop loop;
        // Counts down 2, 1, 0, and the last reply to finish quits the loop. finished() also comes
        // after a network error, so a refused connection still ends the wait.
        int open = 2;
        for (QNetworkReply *reply : {login, shares}) {
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&open, &loop] {
                if (--open == 0)
                    loop.quit();
            });
        }
        loop.exec();
        for (QNetworkReply *reply : {login, shares}) {
            Json::Value value;
            const QByteArray bytes = reply->readAll();
            Json::CharReaderBuilder builder;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            // Checks only that the body is well-formed JSON. An empty body adds a failure, but a
            // well-formed answer reporting an error does not.
            failures += reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &value, nullptr) ? 0 : 1;
            // The deletion runs in the next iteration's event loop; the last pair goes with the
            // manager, their parent.
            reply->deleteLater();
        }
    }
    state.counters["failures"] = failures;
}

}  // namespace

// UseRealTime() and Iterations(20) become part of the benchmark's name, which the reporter's pair
// in main() spells out. Changing either here without changing those strings leaves the pair
// unmatched.
BENCHMARK(BM_OpenEditorUntilUnmasked)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareRequestsReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    // Has to precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    qRegisterMetaType<Json::Value>("Json::Value");
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value account;
    account["account"] = "admin";
    // This session serves the bare posts alone; SimSignIn::SignIn() below signs the project's side
    // in separately. An answer without a sid gives an empty string, which ends the set-up.
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    if (g_sid.isEmpty() || !SimSignIn::SignIn(sim)) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // The spy is connected before the load starts, so the signal cannot slip by unrecorded.
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    if (!loaded.wait(20000) || arch->GetTaskJson(kTask).isNull()) {
        std::fprintf(stderr, "the tasks did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_OpenEditorUntilUnmasked/iterations:20/real_time", "BM_BareRequestsReference/iterations:20/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The web API manager is freed while the simulator is still up.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}
