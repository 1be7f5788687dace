// The rule editor's page manager. On loopback against the simulator (recording servers 3 and 5
// with 1,000 cameras each, a rule naming both): both enumeration phases, from EnumData to
// SigEnumDataDone, beside bare QNetworkAccessManager requests of the same calls sent at once.
// Over 2,000 cached cameras (1,000 on each of two recording servers), beside bare std::map work
// on the same records:
//  - GetCamNameIdList of one server for the event page, beside a walk of a std::map of the same
//    records building the same (name, id) pairs;
//  - GetCamCap of every camera, beside std::map::find of every key with a copy of the record.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QWidget>

#include <json/json.h>

#include <cstdio>
#include <map>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace {

// Also sent to the simulator as recCameras, so the enumeration check below can expect exactly this
// many names from server 3.
constexpr int kPerServer = 1000;
SimServer *g_sim = nullptr;
QString g_sid;
Json::Value g_rules;
const int kServers[] = {3, 5};

// n counts from 0. The id is unique over both servers, 30000 to 30999 and 50000 to 50999, while
// camIdOnRecServer runs from 1 to 1000 on each, so that number names a camera only together with
// its server. By n % 3, a camera has no PTZ and no presets, or PTZ with one or two.
Json::Value Camera(int crvId, int n)
{
    Json::Value camera(Json::objectValue);
    camera["id"] = crvId * 10000 + n;
    camera["camIdOnRecServer"] = n + 1;
    camera["ownerCrvId"] = crvId;
    camera["name"] = "Camera " + std::to_string(n + 1) + " of server " + std::to_string(crvId);
    camera["presetNum"] = n % 3;
    camera["isPTZ"] = n % 3 != 0;
    camera["audioOut"] = true;
    camera["diNum"] = 2;
    camera["doNum"] = 1;
    return camera;
}

Json::Value Reply()
{
    Json::Value data(Json::objectValue);
    for (int crvId : kServers) {
        for (int n = 0; n < kPerServer; ++n) {
            data["cameras"].append(Camera(crvId, n));
        }
    }
    return data;
}

// The manager and the bare map are filled from one reply, so both sides work on equal records. The
// map's keys are the owner and then camIdOnRecServer, the pair that GetCamCap is called with.
struct Fixture
{
    QWidget parent;
    ActRulePageMgr mgr{&parent, Json::Value(Json::arrayValue), QString()};
    std::map<int, std::map<int, Json::Value>> bare;

    Fixture()
    {
        const Json::Value reply = Reply();
        mgr.CamListBack(true, reply, Json::Value(), QSharedPointer<Destructible>(new IdHolder(0)));
        for (const Json::Value &camera : reply["cameras"]) {
            bare[camera["ownerCrvId"].asInt()][camera["camIdOnRecServer"].asInt()] = camera;
        }
    }
};

// Built at the first call, which comes from a benchmark, so after main has made the QApplication
// that a QWidget needs; a global would be built too early. The four cache benchmarks share it, so
// none of them may change its records.
Fixture &Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_CamNameIdList(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        const ActRuleNameIdList list = f.mgr.GetCamNameIdList(3, ACTRULE_PAGE_EVENT);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_CamNameIdList)->Unit(benchmark::kMicrosecond);

void BM_BareMapWalkReference(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        QList<QPair<QString, int>> list;
        for (const auto &entry : f.bare.at(3)) {
            list << qMakePair(QString::fromStdString(entry.second["name"].asString()),
                              entry.second["camIdOnRecServer"].asInt());
        }
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_BareMapWalkReference)->Unit(benchmark::kMicrosecond);

void BM_CamCapEveryCamera(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        int found = 0;
        for (int crvId : kServers) {
            for (int key = 1; key <= kPerServer; ++key) {
                Json::Value cap;
                found += f.mgr.GetCamCap(crvId, key, cap) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CamCapEveryCamera)->Unit(benchmark::kMicrosecond);

void BM_BareMapFindsReference(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state) {
        int found = 0;
        for (int crvId : kServers) {
            const auto server = f.bare.find(crvId);
            for (int key = 1; key <= kPerServer; ++key) {
                const auto camera = server->second.find(key);
                if (camera != server->second.end()) {
                    // A jsoncpp copy takes the whole record with its members, and that copy is the
                    // cost set against GetCamCap, which fills a value of the caller's.
                    Json::Value cap = camera->second;
                    found += cap.isObject() ? 1 : 0;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareMapFindsReference)->Unit(benchmark::kMicrosecond);

void BM_EnumBothPhases(benchmark::State &state)
{
    int failures = 0;
    for (auto _ : state) {
        // A new manager each round, so nothing it gathered in the round before can shorten this
        // one.
        QWidget parent;
        ActRulePageMgr mgr(&parent, g_rules, QStringLiteral("Dock and yard"));
        QEventLoop loop;
        // Connected before EnumData so that the signal is not missed. It must arrive while exec is
        // running, because quit does nothing to a loop that has not started.
        QObject::connect(&mgr, &ActRulePageMgr::SigEnumDataDone, &loop, &QEventLoop::quit);
        mgr.EnumData();
        loop.exec();
        // A round fails unless server 3 is marked loaded and gives exactly 1,000 names; the
        // counter stays at 0 when every round passes.
        failures += mgr.IsCrvCamLoaded(3) && mgr.GetCamNameIdList(3, ACTRULE_PAGE_EVENT).size() == kPerServer ? 0 : 1;
    }
    state.counters["failures"] = failures;
}
// Wall-clock time decides how many rounds are run, as waiting for replies uses little CPU time.
// UseRealTime also adds /real_time to the benchmark's name, and the pair in main has to carry that
// suffix.
BENCHMARK(BM_EnumBothPhases)->Unit(benchmark::kMillisecond)->UseRealTime();

// One call as the entry script takes it; a non-zero server goes through the host's redirect.
QNetworkReply *Post(QNetworkAccessManager &manager, const char *api, const char *method, int version, int crvId,
                    const Json::Value &params)
{
    QUrlQuery form;
    // The host's own calls: one form field per parameter, each value written as JSON. A null
    // params has no member names, so only api, method and version are sent.
    if (crvId == 0) {
        form.addQueryItem(QStringLiteral("api"), QString::fromLatin1(api));
        form.addQueryItem(QStringLiteral("method"), QString::fromLatin1(method));
        form.addQueryItem(QStringLiteral("version"), QString::number(version));
        for (const std::string &name : params.getMemberNames()) {
            form.addQueryItem(QString::fromStdString(name), QString::fromStdString(VTRYJson::Write(params[name])));
        }
    } else {
        // The call is packed whole into webAPI. For example, AudioPattern's List for server 5 goes
        // out as api BORV.Vantory.CMS, method Redirect and crvId 5, with its own api, method and
        // version inside the JSON. A null params first becomes an object, so that these can be
        // added.
        Json::Value call = params.isObject() ? params : Json::Value(Json::objectValue);
        call["api"] = api;
        call["method"] = method;
        call["version"] = version;
        form.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.CMS"));
        form.addQueryItem(QStringLiteral("method"), QStringLiteral("Redirect"));
        form.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
        form.addQueryItem(QStringLiteral("crvId"), QString::number(crvId));
        form.addQueryItem(QStringLiteral("webAPI"), QString::fromStdString(VTRYJson::Write(call)));
    }
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/webapi/%2entry.cgi")
                                     .arg(g_sim->Port())
                                     .arg(QString(55, QLatin1Char('_')))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", g_sid.toUtf8())}));
    // The reply is the caller's to delete. The query is fully encoded because the JSON in it holds
    // characters such as quotes and braces.
    return manager.post(request, form.query(QUrl::FullyEncoded).toUtf8());
}

// Sends 15 requests a round without waiting between them: three camera lists, three audio pattern
// lists, six access-control calls, one speaker group call, one preset list and one patrol call.
// The manager lives through all rounds, so its connections can be used again.
void BM_BareQnamReference(benchmark::State &state)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    int failures = 0;
    for (auto _ : state) {
        QList<QNetworkReply *> replies;
        for (int owner : {0, 3, 3}) {
            Json::Value params(Json::objectValue);
            params["blServerChecked"] = true;
            params["ownerCrvId"] = owner;
            params["blIncludeDeletedCam"] = false;
            replies << Post(manager, "BORV.Vantory.Camera", "List", 1, 0, params);
        }
        replies << Post(manager, "BORV.Vantory.AudioPattern", "List", 1, 0, Json::Value());
        for (int crvId : {3, 5}) {
            replies << Post(manager, "BORV.Vantory.AudioPattern", "List", 1, crvId, Json::Value());
        }
        for (const char *method : {"Enum", "ListDoor", "EnumAccessRule"}) {
            replies << Post(manager, "BORV.Vantory.AxisAcsCtrler", method, 1, 0, Json::Value());
            replies << Post(manager, "BORV.Vantory.AxisAcsCtrler", method, 1, 5, Json::Value());
        }
        replies << Post(manager, "BORV.Vantory.IPSpeaker.Group", "Enum", 1, 5, Json::Value());
        Json::Value preset(Json::objectValue);
        // Camera 1001 on server 3, here and in the patrol call, is the device of the first event
        // in g_rules.
        preset["cameraId"] = 1001;
        replies << Post(manager, "BORV.Vantory.PTZ", "ListPreset", 4, 3, preset);
        Json::Value patrol(Json::objectValue);
        patrol["camId"] = 1001;
        replies << Post(manager, "BORV.Vantory.PTZ.Patrol", "EnumPartial", 1, 3, patrol);
        QEventLoop loop;
        // Starts at 15 and is captured by reference, which holds because exec returns only after
        // the last reply has counted it down to 0. finished is emitted for failed requests too, so
        // an error does not leave the loop waiting.
        int left = replies.size();
        for (QNetworkReply *reply : replies) {
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
                if (--left == 0) {
                    loop.quit();
                }
            });
        }
        loop.exec();
        for (QNetworkReply *reply : replies) {
            Json::Value value;
            const QByteArray bytes = reply->readAll();
            failures += VTRYJson::Parse(bytes.toStdString(), value) == 0 ? 0 : 1;
            // The deletion waits for an event loop, so these replies go during the next round's
            // exec; after the last round the manager, their parent, takes them.
            reply->deleteLater();
        }
    }
    state.counters["failures"] = failures;
}
BENCHMARK(BM_BareQnamReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is being built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value control(Json::objectValue);
    // The camera count has to be set before any enumeration, as BM_EnumBothPhases compares its
    // result with the same constant.
    control["recCameras"] = kPerServer;
    control["addCrossRule"] = true;
    sim.Control("POST", QStringLiteral("/__sim/actionrule"), control);
    Json::Value account;
    account["account"] = "admin";
    // A missing sid reads as an empty string, which the check below turns into a failed set-up.
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    if (g_sid.isEmpty() || !SimSignIn::SignIn(sim)) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    // The rule as the list holds it, naming recording servers 3 and 5.
    VTRYJson::Parse(R"([{"name": "Dock and yard", "ruleId": 90, "multiRuleId": 90, "ruleType": 0,
        "events": [{"evtSrc": 0, "evtId": 5, "evtCrvId": 3, "evtDevId": 1001},
                   {"evtSrc": 2, "evtId": 30, "evtCrvId": 5, "evtDevId": 1}],
        "actions": [{"actSrc": 0, "actId": 5, "actCrvId": 3, "actDevId": 3000},
                    {"actSrc": 10, "actId": 9, "actCrvId": 5, "actDevId": 6}]}])",
                    g_rules);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CamNameIdList", "BM_BareMapWalkReference"},
        {"BM_CamCapEveryCamera", "BM_BareMapFindsReference"},
        {"BM_EnumBothPhases/real_time", "BM_BareQnamReference/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The client side is freed before the simulator stops, so it does not outlive the server it
    // talks to.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}
