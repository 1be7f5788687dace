// The whole sign-in through the login controller against the local simulator, from the login
// click to the data the desktop needs (SigGblDataReady: connection search, session, session
// data and privileges, the three load stages, the client announcement), beside a bare
// QNetworkAccessManager replaying the same requests of one recorded controller sign-in of this
// run (same methods, paths, queries and bodies, in the same waves: requests that reached the
// server within 10 ms of the previous one go out together, a longer pause in the recording waits
// for every answer so far), in the same run. Second pair: at 10,000 cameras, the global data load
// from the granted session to SigPostDesktopLoadDone (first stage's time as a counter) beside
// the same requests of one recorded load replayed the same way (the replay parses nothing).
// Third pair, CPU of every thread of the process (the client parses its answers on a thread of
// their own): the same load beside the same replay that parses each answer with jsoncpp and
// turns every record (each object in a list of the answer's data) into a QVariantMap of its
// plain members, on the thread that receives the answers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "BenchRatioReporter.h"
#include "TestLoginHelper.h"
#include "TestLoginUi.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "login/LoginController.h"
#include "login/session/GlobalDataLoader.h"
#include "login/session/SessionKeyMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

SimServer *g_sim = nullptr;
Json::Value g_recorded;  // the requests of one controller sign-in, in the order received

// Waits for a signal of the controller, at most 30 s; false on time-out.
template <typename Signal>
bool WaitFor(Signal signal)
{
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    QObject::connect(LoginController::GetInstance(), signal, &loop, [&loop] { loop.exit(0); });
    return loop.exec() == 0;
}

void SignOut()
{
    SessionKeyMgr *session = LoginController::GetInstance()->GetSessionKeyMgr();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] { session->KillSession(&loop, SLOT(quit())); });
    loop.exec();
    GlobalStore::Reset();
}

// One sign-in; the client's clock (shared with the simulator) when the data was ready, 0 on failure.
qint64 ControllerSignIn()
{
    TestLoginUi ui;
    ui.form.address = QStringLiteral("127.0.0.1:%1").arg(g_sim->Port());
    ui.form.user = QStringLiteral("admin");
    ui.form.password = QStringLiteral("admin");
    QTimer::singleShot(0, [&ui] { ui.ClickLogin(); });
    const bool ready = WaitFor(&LoginController::SigGblDataReady);
    return ready ? QDateTime::currentMSecsSinceEpoch() : 0;
}

// The simulator's camera count: the small default of its fixture, or the 10,000 of the load
// pair. Each benchmark sets its own, so that no pair runs on what another left behind (the
// pairs may run interleaved).
constexpr int kDefaultCameras = 12;
void SetSimCameras(int cameras)
{
    Json::Value size;
    size["cameras"] = cameras;
    g_sim->Control("POST", QStringLiteral("/__sim/sources/size"), size);
}

void BM_ControllerSignIn(benchmark::State &state)
{
    SetSimCameras(kDefaultCameras);
    GlobalStore::Reset();
    int failures = 0;
    for (auto _ : state) {
        failures += ControllerSignIn() ? 0 : 1;
        state.PauseTiming();
        SignOut();
        state.ResumeTiming();
    }
    state.counters["failures"] = failures;
}

// Requests the controller sent together reach the server within a few milliseconds of each other;
// a later step (after an answer came back) shows a longer pause.
constexpr qint64 kWaveGapMs = 10;

// Replays recorded requests in their waves; the "id" cookie carries sid, replaced by the session
// a replayed sign-in answers. Each answer's body goes to answered when given. False when a
// request failed.
bool Replay(QNetworkAccessManager &manager, const Json::Value &recorded, QString &sid,
            const std::function<void(const QByteArray &)> &answered = nullptr)
{
    const QString root = g_sim->BaseUrl();
    int running = 0;
    bool failed = false;
    QEventLoop loop;
    auto send = [&](const Json::Value &entry) {
        QByteArray encoded = (root + QString::fromStdString(entry["path"].asString())).toUtf8();
        const Json::Value &query = entry["query"];
        const std::vector<std::string> names = query.getMemberNames();
        for (size_t k = 0; k < names.size(); ++k) {
            encoded += (k == 0 ? "?" : "&") + QUrl::toPercentEncoding(QString::fromStdString(names[k])) +
                       "=" + QUrl::toPercentEncoding(QString::fromStdString(query[names[k]].asString()));
        }
        QNetworkRequest request(QUrl::fromEncoded(encoded));
        if (entry["cookies"].isMember("id")) {
            request.setHeader(QNetworkRequest::CookieHeader,
                              QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", sid.toUtf8())}));
        }
        for (const Json::Value &header : entry["headers"]) {
            if (header[0].asString() == "Content-Type") {
                request.setRawHeader("Content-Type", QByteArray::fromStdString(header[1].asString()));
            }
        }
        const QByteArray body =
            QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString()));
        QNetworkReply *reply =
            entry["method"].asString() == "POST" ? manager.post(request, body) : manager.get(request);
        const bool isLogin = entry["path"].asString() == "/webapi/auth.cgi";
        ++running;
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, isLogin] {
            const QByteArray data = reply->readAll();
            failed = failed || reply->error() != QNetworkReply::NoError;
            if (answered) {
                answered(data);
            }
            if (isLogin) {
                Json::Value parsed;
                VTRYJson::Parse(data.toStdString(), parsed, true);
                sid = QString::fromStdString(parsed["data"]["sid"].asString());
            }
            reply->deleteLater();
            --running;
            loop.quit();
        });
    };
    for (Json::ArrayIndex i = 0; i < recorded.size(); ++i) {
        const Json::Value &entry = recorded[i];
        // A wave of requests sent together ends where the recording shows a pause.
        if (i > 0 && entry["received_ms"].asInt64() - recorded[i - 1]["received_ms"].asInt64() > kWaveGapMs) {
            while (running > 0) {
                loop.exec();
            }
        }
        send(entry);
    }
    while (running > 0) {
        loop.exec();
    }
    return !failed;
}

void BM_BareReplay(benchmark::State &state)
{
    SetSimCameras(kDefaultCameras);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QString root = g_sim->BaseUrl();
    QEventLoop loop;
    int failures = 0;
    for (auto _ : state) {
        QString sid;
        const bool failed = !Replay(manager, g_recorded, sid);
        failures += failed || sid.isEmpty() ? 1 : 0;
        state.PauseTiming();
        // The replayed session ends too.
        QNetworkRequest logout(
            QUrl(root + QStringLiteral("/webapi/auth.cgi?api=BORV.API.Auth&method=Logout&version=6")));
        logout.setHeader(QNetworkRequest::CookieHeader,
                         QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", sid.toUtf8())}));
        QNetworkReply *reply = manager.get(logout);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        state.ResumeTiming();
    }
    state.counters["failures"] = failures;
}

// ---- the global data load at 10,000 cameras ------------------------------------------------

constexpr int kLoaderCameras = 10000;
SessionKeyMgr *g_loaderSession = nullptr;
Json::Value g_loaderRecorded;  // the requests of one load, session granted to post-desktop done

// The stores as a granted session finds them: empty, with the session data loaded.
void PrepareLoaderSession()
{
    GlobalStore::Reset();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), g_sim->Port(), g_loaderSession->GetSession(), false,
                            QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetUid(1024);
    QEventLoop loop;
    QObject::connect(GlobalStore::GetSession(), &BorvSessionData::SigInfoChanged, &loop, &QEventLoop::quit);
    GlobalStore::GetSession()->Load();
    loop.exec();
}

// The three stages; the first stage's time goes to *firstStageMs, the clock's time at
// SigPostDesktopLoadDone to *doneMs when given. False when a stage failed.
bool RunLoader(double *firstStageMs, qint64 *doneMs = nullptr)
{
    GlobalDataLoader loader;
    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&loader, &GlobalDataLoader::SigFirstStageDone, &loop,
                     [&] { *firstStageMs = clock.nsecsElapsed() / 1e6; });
    QObject::connect(&loader, &GlobalDataLoader::SigFinished, &loop, [&] {
        if (loader.IsAllDone()) {
            loader.PostDesktopLoad();
        } else {
            loop.exit(1);
        }
    });
    QObject::connect(&loader, &GlobalDataLoader::SigPostDesktopLoadDone, &loop, [&loop, doneMs] {
        if (doneMs) {
            *doneMs = QDateTime::currentMSecsSinceEpoch();
        }
        loop.exit(0);
    });
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    clock.start();
    loader.PreDesktopLoad();
    return loop.exec() == 0;
}

// Signs in once at 10,000 cameras and records one load.
bool EnsureLoaderSession()
{
    if (g_loaderSession) {
        return true;
    }
    g_loaderSession = new SessionKeyMgr(nullptr, false);
    CrvConnectionInfo conn;
    conn.host = QStringLiteral("127.0.0.1");
    conn.port = g_sim->Port();
    g_loaderSession->Configure(conn, QStringLiteral("admin"), QStringLiteral("admin"), QString(), QString(),
                               false);
    QEventLoop loop;
    QObject::connect(g_loaderSession, &SessionKeyMgr::SigFinished, &loop, &QEventLoop::quit);
    g_loaderSession->DoLogin();
    loop.exec();
    PrepareLoaderSession();
    const Json::ArrayIndex start = g_sim->Log().size();
    const qint64 from = QDateTime::currentMSecsSinceEpoch();
    double firstStageMs = 0;
    qint64 done = 0;
    if (!RunLoader(&firstStageMs, &done)) {
        return false;
    }
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    const Json::Value log = g_sim->Log();
    g_loaderRecorded = Json::Value(Json::arrayValue);
    for (Json::ArrayIndex i = start; i < log.size(); ++i) {
        const qint64 received = log[i]["received_ms"].asInt64();
        // The stream keys asked for after SigPostDesktopLoadDone are not the load's.
        if (received >= from && received < done) {
            g_loaderRecorded.append(log[i]);
        }
    }
    return true;
}

void BM_LoaderStages10k(benchmark::State &state)
{
    SetSimCameras(kLoaderCameras);
    if (!EnsureLoaderSession()) {
        state.SkipWithError("first load failed");
        return;
    }
    int failures = 0;
    double firstStageMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareLoaderSession();
        state.ResumeTiming();
        double first = 0;
        failures += RunLoader(&first) ? 0 : 1;
        firstStageMs += first;
    }
    state.counters["failures"] = failures;
    state.counters["first_stage_ms"] = benchmark::Counter(firstStageMs, benchmark::Counter::kAvgIterations);
    // The 10,000 cameras loaded stay out of the stores the sign-in pair starts from.
    GlobalStore::Reset();
}

void BM_BareLoaderReplay10k(benchmark::State &state)
{
    SetSimCameras(kLoaderCameras);
    if (!EnsureLoaderSession()) {
        state.SkipWithError("first load failed");
        return;
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    int failures = 0;
    for (auto _ : state) {
        QString sid = g_loaderSession->GetSession();
        failures += Replay(manager, g_loaderRecorded, sid) ? 0 : 1;
    }
    state.counters["failures"] = failures;
    state.counters["requests"] = g_loaderRecorded.size();
}

// The plain members of one record: texts, numbers and truth values; lists and objects stay out.
QVariantMap PlainRecord(const Json::Value &record)
{
    QVariantMap map;
    for (auto it = record.begin(); it != record.end(); ++it) {
        const Json::Value &value = *it;
        const QString name = QString::fromStdString(it.name());
        switch (value.type()) {
            case Json::stringValue:
                map.insert(name, QString::fromStdString(value.asString()));
                break;
            case Json::intValue:
                map.insert(name, static_cast<qlonglong>(value.asLargestInt()));
                break;
            case Json::uintValue:
                map.insert(name, static_cast<qulonglong>(value.asLargestUInt()));
                break;
            case Json::realValue:
                map.insert(name, value.asDouble());
                break;
            case Json::booleanValue:
                map.insert(name, value.asBool());
                break;
            default:
                break;
        }
    }
    return map;
}

// An answer parsed with jsoncpp's reader of default settings; every object in a list among its
// data's members becomes a record. The number of records.
int ParseIntoRecords(const QByteArray &body, QList<QVariantMap> &records)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value answer;
    if (!reader->parse(body.constData(), body.constData() + body.size(), &answer, nullptr)) {
        return 0;
    }
    const Json::Value &data = answer["data"];
    int count = 0;
    for (const Json::Value &member : data) {
        if (!member.isArray()) {
            continue;
        }
        for (const Json::Value &record : member) {
            if (record.isObject()) {
                records.append(PlainRecord(record));
                ++count;
            }
        }
    }
    return count;
}

void BM_JsonLoaderReplay10k(benchmark::State &state)
{
    SetSimCameras(kLoaderCameras);
    if (!EnsureLoaderSession()) {
        state.SkipWithError("first load failed");
        return;
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    int failures = 0;
    int records = 0;
    for (auto _ : state) {
        QString sid = g_loaderSession->GetSession();
        QList<QVariantMap> kept;
        records = 0;
        failures += Replay(manager, g_loaderRecorded, sid,
                           [&](const QByteArray &body) { records += ParseIntoRecords(body, kept); })
                        ? 0
                        : 1;
    }
    state.counters["failures"] = failures;
    state.counters["records"] = records;
}

}  // namespace

BENCHMARK(BM_ControllerSignIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderStages10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoaderReplay10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderStages10k)
    ->Name("BM_LoaderStages10kProcessCpu")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_JsonLoaderReplay10k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("settings")));
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    UserSettingMgr::CreateInstance();
    LoginController::CreateInstance();
    LoginController::GetInstance()->SetLoginHelper(new TestLoginHelper());
    // One recorded sign-in: the requests received until the data was ready.
    const Json::ArrayIndex start = sim.Log().size();
    const qint64 readyMs = ControllerSignIn();
    if (!readyMs) {
        fprintf(stderr, "first sign-in failed\n");
        return 1;
    }
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    const Json::Value log = sim.Log();
    g_recorded = Json::Value(Json::arrayValue);
    for (Json::ArrayIndex i = start; i < log.size(); ++i) {
        if (log[i]["received_ms"].asInt64() <= readyMs) {
            g_recorded.append(log[i]);
        }
    }
    SignOut();
    fprintf(stderr, "replaying %u requests\n", g_recorded.size());
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {std::make_pair(std::string("BM_ControllerSignIn"), std::string("BM_BareReplay")),
         std::make_pair(std::string("BM_LoaderStages10k"), std::string("BM_BareLoaderReplay10k")),
         std::make_pair(std::string("BM_LoaderStages10kProcessCpu/process_time"),
                        std::string("BM_JsonLoaderReplay10k/process_time"))});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    LoginController::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
