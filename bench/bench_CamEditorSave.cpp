// The Edit Camera window's basic save beside bare Qt and jsoncpp doing the same:
//  - BM_LoadCamSaveAllParams: SaveParamLoader::LoadCamSaveAllParams on a built editor of the
//    simulator's saved camera 22 (every page exported and converted); beside BM_JsoncppFromStates,
//    jsoncpp writing the same members from the pages' QHash states taken once;
//  - BM_BasicSaveToBaseline: a device page change, BasicTabGroup::Save ("CamSaveAll" with its data
//    encrypted) to the end of the reload that makes the saved values the baseline, on loopback;
//    beside BM_BareQtSaveAndRead, a bare QNetworkAccessManager POST of the same parameters (the
//    data in clear, which the bare form cannot encrypt) followed by a bare "GetInfo" read of the
//    record, both parsed by jsoncpp.
// Wall time is compared; the ratios are printed last.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvLineEdit.h"

namespace {

// Times the camera editor's save path, from gathering parameters to a full round trip, against
// plain Qt and jsoncpp on a local simulator. main starts the simulator, signs in and fills the
// globals; the benchmarks then share one editor that Editor() builds on first use. That sharing
// makes their order matter: the save benchmark renames the camera, while the parameter benchmark
// expects the name it was loaded with and so has to run first. Each benchmark that checks its
// results counts bad rounds in a failures counter, which should read 0 for its time to mean
// anything.
SimServer *g_sim = nullptr;
// Session id from a sign-in made just for the bare requests, which send it as their cookie. It is
// set in main before any benchmark runs.
QString g_sid;
FullCameraEdit *g_editor = nullptr;

// Runs the event loop until the condition holds or ms milliseconds have passed. processEvents
// returns when nothing is pending, so this polls without sleeping and adds little delay to a timed
// wait. The condition is tested once more at the end, so success in the last pass still counts; it
// is called many times and must have no side effects.
bool WaitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Builds the editor on the first call and returns the same one afterwards. Callers fetch it before
// their timing loop, which keeps the build and the first load of camera 22 out of the figures.
FullCameraEdit *Editor()
{
    if (!g_editor) {
        g_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
        // The spy must exist before Refresh is called, or a signal sent early would be missed and
        // the wait would run to its 30 seconds.
        QSignalSpy refreshed(g_editor, &FullCameraEdit::SigRefresh);
        g_editor->InitUi();
        g_editor->SetCamId(22);
        g_editor->SetCrvId(0);
        g_editor->Refresh();
        g_editor->resize(1040, 700);
        g_editor->show();
        WaitFor([&] { return !refreshed.isEmpty() && !g_editor->IsRefreshing(); }, 30000);
    }
    return g_editor;
}

void BM_LoadCamSaveAllParams(benchmark::State &state)
{
    FullCameraEdit *editor = Editor();
    int failures = 0;
    for (auto _ : state) {
        Json::Value data(Json::objectValue);
        SaveParamLoader(&data, editor).LoadCamSaveAllParams();
        // The conditional covers the whole && expression, so a round adds 0 when both checks pass
        // and otherwise 1. A missing name reads as an empty string and counts as a failure.
        failures += data["name"].asString() == "Dock gate" && data.isMember("profileSettingList") ? 0 : 1;
        benchmark::DoNotOptimize(data);
    }
    state.counters["failures"] = failures;
}

void BM_JsoncppFromStates(benchmark::State &state)
{
    FullCameraEdit *editor = Editor();
    // The states of twelve pages are exported once, so the loop times only the writing of JSON.
    // They are snapshots and do not follow later edits.
    const QList<QHash<QString, QVariant>> states{
        editor->GetDeviceEdit()->ExportState(),        editor->GetVideoEdit()->ExportState(),
        editor->GetRecordEdit()->ExportState(),        editor->GetRecordProfileEdit()->ExportState(),
        editor->GetScheduleEdit()->ExportState(),      editor->GetDevAdvEdit()->ExportState(),
        editor->GetRecAdvEdit()->ExportState(),        editor->GetEdgeStorageEdit()->ExportState(),
        editor->GetEdgeRetrieveEdit()->ExportState(),  editor->GetLiveviewEdit()->ExportState(),
        editor->GetLiveviewAdvanceEdit()->ExportState(), editor->GetIoPortExtDiEdit()->ExportState()};
    for (auto _ : state) {
        Json::Value data(Json::objectValue);
        for (const QHash<QString, QVariant> &page : states) {
            // All pages write into one flat object, so if two pages use the same key, the later
            // page's value stands.
            for (auto it = page.cbegin(); it != page.cend(); ++it) {
                const std::string key = it.key().toStdString();
                // Booleans and integers keep their JSON type; every other kind of value is written
                // as a string.
                if (it.value().type() == QVariant::Bool)
                    data[key] = it.value().toBool();
                else if (it.value().type() == QVariant::Int)
                    data[key] = it.value().toInt();
                else
                    data[key] = it.value().toString().toUtf8().toStdString();
            }
        }
        benchmark::DoNotOptimize(data);
    }
}

// One round runs from the edit to the point where the editor is neither refreshing nor masked, so
// the reload after the save is part of the time.
void BM_BasicSaveToBaseline(benchmark::State &state)
{
    FullCameraEdit *editor = Editor();
    auto *name = qobject_cast<BorvLineEdit *>(editor->GetEditor(EDITOR_IDX_NAME, {}));
    BasicTabGroup *group = editor->GetBasicTabGroup();
    int failures = 0;
    int round = 0;
    for (auto _ : state) {
        // A new number each round makes the text differ from the one just saved, so there is
        // always a change to save.
        name->setText(QStringLiteral("Dock gate %1").arg(++round));
        // A fresh spy per round means that entry 0 is this round's result. It is connected before
        // Save so that the signal cannot be missed.
        QSignalSpy saved(group, &BasicTabGroup::SigSaved);
        group->Save();
        const bool done = WaitFor(
            [&] { return !saved.isEmpty() && !editor->IsRefreshing() && !editor->IsMasking(); }, 30000);
        // Order matters here: saved.at(0) is only valid once done is true, because done implies
        // that the signal arrived. A timeout, a reported failure or a page still dirty counts as
        // one failure.
        failures += done && saved.at(0).at(0).toBool() && !group->IsDirty() ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

// Builds the request for both bare calls. The chained arg() calls fill %1 with the simulator's
// port and then %2 with the underscores.
QNetworkRequest Request()
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/webapi/%2entry.cgi")
                                     .arg(g_sim->Port())
                                     .arg(QString(55, QLatin1Char('_')))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", g_sid.toUtf8())}));
    return request;
}

// Makes an asynchronous post behave like a blocking call by running a local event loop until the
// reply finishes; there is no time limit. Connecting after post() is in time, because finished is
// delivered from the event loop. An empty body leaves a null value, whose success member reads as
// false, so the caller counts a failure.
Json::Value Post(QNetworkAccessManager &manager, const QByteArray &body)
{
    QEventLoop loop;
    QNetworkReply *reply = manager.post(Request(), body);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &value, nullptr);
    return value;
}

void BM_BareQtSaveAndRead(benchmark::State &state)
{
    QNetworkAccessManager manager;
    // Keeps a proxy configured on the machine out of the loopback requests.
    manager.setProxy(QNetworkProxy::NoProxy);
    Json::Value data(Json::objectValue);
    // Both bodies are built once before the loop, so the bare figure covers sending, receiving and
    // parsing but not collecting the parameters. The values are those the editor holds at this
    // moment, including the name left by the save benchmark.
    SaveParamLoader(&data, Editor()).LoadCamSaveAllParams();
    data["camId"] = 22;
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer put the JSON on one line.
    writer["indentation"] = "";
    QUrlQuery save;
    // Text parameters carry their own quotation marks because they are sent as JSON strings, while
    // numbers and false go bare.
    save.addQueryItem(QStringLiteral("api"), QStringLiteral("\"BORV.Vantory.Camera.Wizard\""));
    save.addQueryItem(QStringLiteral("method"), QStringLiteral("\"CamSaveAll\""));
    save.addQueryItem(QStringLiteral("version"), QStringLiteral("2"));
    save.addQueryItem(QStringLiteral("camId"), QStringLiteral("22"));
    save.addQueryItem(QStringLiteral("actFromHost"), QStringLiteral("false"));
    save.addQueryItem(QStringLiteral("data"), QString::fromStdString(Json::writeString(writer, data)));
    const QByteArray saveBody = save.toString(QUrl::FullyEncoded).toUtf8();
    QUrlQuery read;
    read.addQueryItem(QStringLiteral("api"), QStringLiteral("\"BORV.Vantory.Camera\""));
    read.addQueryItem(QStringLiteral("method"), QStringLiteral("\"GetInfo\""));
    read.addQueryItem(QStringLiteral("version"), QStringLiteral("8"));
    read.addQueryItem(QStringLiteral("cameraIds"), QStringLiteral("22"));
    const QByteArray readBody = read.toString(QUrl::FullyEncoded).toUtf8();
    int failures = 0;
    for (auto _ : state) {
        const Json::Value saved = Post(manager, saveBody);
        const Json::Value record = Post(manager, readBody);
        failures += saved["success"].asBool() && record["data"]["cameras"].size() == 1 ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

}  // namespace

// Fixed iterations and real time become part of the reported name, here /iterations:100/real_time.
// The pairs in main spell these suffixes out, so a changed count has to be changed there too.
BENCHMARK(BM_LoadCamSaveAllParams)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(100);
BENCHMARK(BM_JsoncppFromStates)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Fixed at 20 because each round is a real save and reload. Registration order also puts this
// after the benchmark that checks for the unchanged name.
BENCHMARK(BM_BasicSaveToBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareQtSaveAndRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    // A borrowed pointer to the local simulator, needed by Request() for the port. It is valid as
    // long as main runs.
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value account;
    account["account"] = "admin";
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    // A failed control call yields an empty id, which stops the program here instead of letting
    // the bare requests run without a session.
    if (g_sid.isEmpty() || !SimSignIn::SignInWithStores(sim)) {
        std::fprintf(stderr, "simulator set-up failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_LoadCamSaveAllParams/iterations:100/real_time", "BM_JsoncppFromStates/real_time"},
        {"BM_BasicSaveToBaseline/iterations:20/real_time", "BM_BareQtSaveAndRead/iterations:20/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The editor goes before the API manager, the simulator and the QApplication, since widgets
    // must not outlive the application. If a filter skipped every benchmark that needs it, the
    // pointer is null and the delete does nothing.
    delete g_editor;
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
