// The camera editor's Edge recording tab beside bare Qt and jsoncpp doing the same:
//  - BM_CardCheck: CheckStorage::Check to SigCheckDone against the simulator on loopback: the
//    device fields read, "CheckSDCardSize" sent through the web-API client with the password
//    encrypted, the reply read into the shown text; beside BM_BareQtCardCheck, a bare
//    QNetworkAccessManager POST of the same parameters (without the password, which the bare
//    form cannot encrypt) with the reply parsed by jsoncpp;
//  - BM_EdgePagesToSaveParams: both edge pages built on an editor, filled by the edge commands,
//    exported and turned into the save's members; beside BM_JsoncppFromHash, jsoncpp writing the
//    same twelve members from a QHash.
// Wall time is compared; the ratios are printed last.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrlQuery>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/cgi/CheckStorage.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdEdgeRetrieve.h"
#include "apps/camera/command/CmdEdgeStorage.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeSettingsGroup.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {

// Points at the server object in main, which sets it before the benchmarks run and keeps the
// object alive until they end.
SimServer *g_sim = nullptr;
// Session id that the bare request sends as its cookie; the project's client signs in separately
// through SimSignIn.
QString g_sid;

// The editor of the two pages, with the model of the simulator's edge camera.
class EdgeHost : public CamBaseEditWindow
{
public:
    EdgeHost()
    {
        storage = new EdgeStorageEdit(this);
        retrieve = new EdgeRetrieveEdit(this);
        executor = new CamEditCmdExecutor(this);
        cap = new UpnpCapInfo(this);
        CamRecCap *rec = cap->GetCamRecCap();
        rec->hasEdgeStg = true;
        rec->edgeStgTrigModeList = {1, 2, 8};
        // These defaults come back in the save's edgeStgRecMode: 2 + 8 = 10, the value
        // BM_EdgePagesToSaveParams checks.
        rec->defEdgeStgTrigModeList = {2, 8};
        rec->edgeStgPreRecList = QStringList{"0", "5", "10"};
        rec->edgeStgPostRecList = QStringList{"5", "10"};
        rec->edgeStgClipLenList = QStringList{"1", "5", "60"};
        rec->edgeStgResumeRetrieve = rec->edgeStgScheduleRetrieve = true;
    }
    // Routes by index range, which relies on the enum keeping each page's editors together between
    // the first and last names used here. An index outside both ranges gives null.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override
    {
        if (index >= EDITOR_IDX_EDGE_ENABLE && index <= EDITOR_IDX_EDGE_RECORD_TIME)
            return storage->GetEditor(index, args);
        if (index >= EDITOR_IDX_RETRIEVE_ENABLE && index <= EDITOR_IDX_RETRIEVE_SCHEDULE)
            return retrieve->GetEditor(index, args);
        return nullptr;
    }
    // Only the storage page's range is forwarded; a request for another index does nothing.
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override
    {
        if (index >= EDITOR_IDX_EDGE_ENABLE && index <= EDITOR_IDX_EDGE_RECORD_TIME)
            storage->SetEditorVisible(index, visible, args);
    }
    CamEditCmdExecutor *GetCmdExecutor() override { return executor; }
    CameraVendorInfo *GetVendorInfo() override { return nullptr; }
    CameraCapInfo *GetCapInfo() override { return cap; }

    EdgeStorageEdit *storage;
    EdgeRetrieveEdit *retrieve;
    CamEditCmdExecutor *executor;
    UpnpCapInfo *cap;
};

// Turns the asynchronous check into a blocking one with a local event loop, so an iteration spans
// the whole round trip. The field values and camera id match those of the bare request, so that
// both ask the simulator the same thing.
void BM_CardCheck(benchmark::State &state)
{
    FakeCameraEdit editor;
    editor.SetCamIds(28, 28);
    editor.Line(EDITOR_IDX_IP)->setText(QStringLiteral("10.0.0.44"));
    editor.Line(EDITOR_IDX_PORT)->setText(QStringLiteral("80"));
    editor.Line(EDITOR_IDX_USER)->setText(QStringLiteral("admin"));
    editor.Line(EDITOR_IDX_PASSWORD)->setText(QStringLiteral("edge-secret"));
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("Ambrel"), QStringLiteral("Ambrel"));
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("AM-B2"), QStringLiteral("AM-B2"));
    editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
    CheckStorage check(nullptr, &editor);
    const QString ready = StrTable::LoadStr(StrTable::edge_storage_sd_card_ready);
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QString text;
        // Connected before Check() so that the answer cannot be missed. The answer has to arrive
        // while the loop runs, as quit() has no effect on a loop that has not started. The lambda
        // refers to this iteration's locals, hence the disconnect below.
        const QMetaObject::Connection done = QObject::connect(&check, &CheckStorage::SigCheckDone, &loop,
                                                              [&](const QString &message, const QString &) {
                                                                  text = message;
                                                                  loop.quit();
                                                              });
        check.Check();
        loop.exec();
        QObject::disconnect(done);
        // Compares only the start, so text after the ready message is accepted. A failed check is
        // counted and does not stop the run, so read the counter along with the times.
        failures += text.startsWith(ready) ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

void BM_BareQtCardCheck(benchmark::State &state)
{
    QNetworkAccessManager manager;
    // Keeps a system proxy out of the loopback request, which would otherwise distort the time or
    // fail.
    manager.setProxy(QNetworkProxy::NoProxy);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/webapi/%2entry.cgi")
                       .arg(g_sim->Port())
                       .arg(QString(55, QLatin1Char('_'))));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.Camera.Wizard"));
    form.addQueryItem(QStringLiteral("method"), QStringLiteral("CheckSDCardSize"));
    form.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
    form.addQueryItem(QStringLiteral("camId"), QStringLiteral("28"));
    // These values are sent as JSON strings, with their quotation marks, while camId above goes as
    // a bare number.
    for (const auto &member :
         {std::make_pair("host", "10.0.0.44"), std::make_pair("port", "80"), std::make_pair("user", "admin"),
          std::make_pair("vendor", "Ambrel"), std::make_pair("model", "AM-B2"), std::make_pair("ch", "1")})
        form.addQueryItem(QString::fromLatin1(member.first),
                          QStringLiteral("\"%1\"").arg(QLatin1String(member.second)));
    // Encoded once, before the loop, so the timed part is the POST, the wait and the parsing.
    const QByteArray body = form.toString(QUrl::FullyEncoded).toUtf8();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", g_sid.toUtf8())}));
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply *reply = manager.post(request, body);
        // Connecting after post() is in time, because finished is delivered through the event
        // loop, which starts on the next line.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray bytes = reply->readAll();
        // Deletion waits for an event loop, so the reply goes when the next iteration's loop runs;
        // its bytes have been copied out by then.
        reply->deleteLater();
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &value, nullptr);
        const Json::Value &data = value["data"];
        // The type checks come before the conversion and short-circuit it. An empty reply leaves
        // the value null, so data is no object and the iteration counts as a failure.
        const bool ok = data.isObject() && data["status"].isInt() && data["status"].asInt() == 0 &&
                        data["size"].isIntegral();
        failures += ok ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

// Times the whole path from a new host to the JSON: build the pages, run the commands, export both
// states, convert them. Nothing is carried over between iterations, as the host is local to the
// loop.
void BM_EdgePagesToSaveParams(benchmark::State &state)
{
    int failures = 0;
    for (auto _ : state) {
        EdgeHost host;
        host.storage->InitUi();
        host.retrieve->InitUi();
        // Empties the queue after the pages are built, so that ExecuteAll() starts from the nine
        // commands added below: five for storage, four for retrieval.
        host.ClearCommands();
        host.AddCommand(new CmdEdgeStorageClear);
        host.AddCommand(new CmdEdgeStorageLoad);
        host.AddCommand(new CmdEdgeStorageSelect(CMD_SOURCE_CAP_INFO));
        host.AddCommand(new CmdEdgeStorageEnable);
        host.AddCommand(new CmdEdgeStorageShow);
        host.AddCommand(new CmdEdgeRetrieveClear);
        host.AddCommand(new CmdEdgeRetrieveLoad);
        host.AddCommand(new CmdEdgeRetrieveSelect(CMD_SOURCE_CAP_INFO));
        host.AddCommand(new CmdEdgeRetrieveEnable);
        host.ExecuteAll();
        Json::Value params(Json::objectValue);
        params["id"] = 28;
        EdgeSettingsGroup::LoadEdgeSaveParams(params, host.storage->ExportState(),
                                              host.retrieve->ExportState());
        // Thirteen members are the id set above plus the twelve of the save. A member added to the
        // save changes this number and calls for the same entry in BM_JsoncppFromHash.
        failures += params["edgeStgRecMode"].asInt() == 10 && params.size() == 13 ? 0 : 1;
        benchmark::DoNotOptimize(params);
    }
    state.counters["failures"] = failures;
}

void BM_JsoncppFromHash(benchmark::State &state)
{
    // Built outside the loop, so only the walk over the hash and the writing of JSON are timed.
    const QHash<QString, QVariant> values{
        {"edgeStgEnabled", false},       {"edgeStgRecMode", 10},
        {"edgeStgRecDays", 127},         {"edgeStgRecStartTime", "00:00"},
        {"edgeStgRecStopTime", "24:00"}, {"edgeRecordProfile", 1},
        {"edgeStgPreRecTime", "5"},      {"edgeStgPostRecTime", "5"},
        {"edgeStgRecTime", "60"},        {"edgeStgRetEnabled", false},
        {"edgeStgRetrieve", 2},          {"edgeStgDownloadSch", QString(336, '0')}};
    for (auto _ : state) {
        Json::Value params(Json::objectValue);
        params["id"] = 28;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const std::string key = it.key().toStdString();
            // A QVariant cannot be assigned to a Json::Value, so the stored type selects the
            // conversion. Whatever is neither bool nor int is written as a UTF-8 string.
            if (it.value().type() == QVariant::Bool)
                params[key] = it.value().toBool();
            else if (it.value().type() == QVariant::Int)
                params[key] = it.value().toInt();
            else
                params[key] = it.value().toString().toUtf8().toStdString();
        }
        benchmark::DoNotOptimize(params);
    }
}

}  // namespace

// Real time is used because a card check mostly waits for the reply, and waiting hardly shows in
// CPU time. The fixed count gives both sides the same 50 requests.
BENCHMARK(BM_CardCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_BareQtCardCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_EdgePagesToSaveParams)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_JsoncppFromHash)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    // The server must be up before the sign-ins below, and before the bare benchmark asks it for
    // its port.
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value account;
    account["account"] = "admin";
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    // The project's client signs in only if the first sign-in gave a session id; without both, one
    // side of the card comparison could not run as a signed-in user.
    if (g_sid.isEmpty() || !SimSignIn::SignIn(sim)) {
        std::fprintf(stderr, "simulator set-up failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Names carry the suffixes that the registration adds: /iterations:50 for a fixed count, then
    // /real_time. BM_JsoncppFromHash has no fixed count and so only the second. Changing
    // Iterations or UseRealTime above means changing these strings.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CardCheck/iterations:50/real_time", "BM_BareQtCardCheck/iterations:50/real_time"},
        {"BM_EdgePagesToSaveParams/iterations:50/real_time", "BM_JsoncppFromHash/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The client manager is released while the simulator still runs, and the server is stopped
    // last.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
