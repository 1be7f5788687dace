// The camera editor's snapshot loader beside bare Qt doing the same, both against the simulator
// on loopback with a 1920x1080 JPEG snapshot:
//  - SnapshotLoader::LoadSnapshot: the "GetSnapshot" request through the web-API client (its
//    password encrypted), the reply parsed, "img" decoded from Base64 and loaded as the picture;
//  - a bare QNetworkAccessManager POST of the same call (without the password, which the bare
//    form cannot encrypt), the reply parsed by jsoncpp, QByteArray::fromBase64 and
//    QImage::loadFromData on the same reply.
// Wall time is compared (the request's round trip is most of it); the ratio is printed last.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrlQuery>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/camera/webapi/SnapshotLoader.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

// Both globals are set in main before any row runs, and only the bare Qt row reads them: the port
// for its URL, the session id for its cookie. g_sim points at a local of main and owns nothing.
SimServer *g_sim = nullptr;
QString g_sid;

// Both rows take their camera from here, so they ask about the same one. The bare row sends only
// camId, ip, port, vendor and model; a field added here does not reach its form by itself.
CapRefreshParams Camera()
{
    CapRefreshParams params;
    params.camId = 19;
    params.vendor = QStringLiteral("Korvix");
    params.model = QStringLiteral("KX-100");
    params.ip = QStringLiteral("10.0.0.29");
    params.port = 8080;
    params.user = QStringLiteral("admin");
    params.password = QStringLiteral("probe-secret");
    params.videoType = QStringLiteral("H.264");
    return params;
}

void BM_SnapshotLoader1080p(benchmark::State &state)
{
    // Made once outside the loop, so its construction is not timed, like the network manager of
    // the bare row.
    SnapshotLoader loader(nullptr, 0);
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QImage image;
        // The lambda writes to locals of this iteration, so the connection is made anew on each
        // pass and cut before they go out of scope.
        const QMetaObject::Connection done = QObject::connect(&loader, &SnapshotLoader::SigLoaded, &loop,
                                                              [&](const QString &, const QImage &picture) {
                                                                  image = picture;
                                                                  loop.quit();
                                                              });
        loader.LoadSnapshot(Camera());
        // quit() only ends a loop that is already running, so this wait relies on SigLoaded
        // arriving after LoadSnapshot has returned.
        loop.exec();
        QObject::disconnect(done);
        // A null image has size 0x0, so a failed load counts here just like a picture of the wrong
        // size, and the run goes on.
        failures += image.size() == QSize(1920, 1080) ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

void BM_BareQtSnapshot1080p(benchmark::State &state)
{
    QNetworkAccessManager manager;
    // Keeps the loopback request away from any proxy set for the application.
    manager.setProxy(QNetworkProxy::NoProxy);
    QUrl url(
        QStringLiteral(
            "http://127.0.0.1:%1/webapi/_______________________________________________________entry.cgi")
            .arg(g_sim->Port()));
    QUrlQuery form;
    const CapRefreshParams camera = Camera();
    form.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.CameraCap"));
    form.addQueryItem(QStringLiteral("method"), QStringLiteral("GetSnapshot"));
    form.addQueryItem(QStringLiteral("version"), QStringLiteral("2"));
    form.addQueryItem(QStringLiteral("camId"), QString::number(camera.camId));
    // Text values carry their own double quotes, as JSON strings do: port 8080 is sent as "8080"
    // in quotes, while camId goes as a bare 19.
    form.addQueryItem(QStringLiteral("ip"), QStringLiteral("\"%1\"").arg(camera.ip));
    form.addQueryItem(QStringLiteral("port"), QStringLiteral("\"%1\"").arg(camera.port));
    form.addQueryItem(QStringLiteral("vendor"), QStringLiteral("\"%1\"").arg(camera.vendor));
    form.addQueryItem(QStringLiteral("model"), QStringLiteral("\"%1\"").arg(camera.model));
    form.addQueryItem(QStringLiteral("jsonResponse"), QStringLiteral("true"));
    // Encoded once before the loop, so building the form is not part of the bare row's time.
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
        // finished is emitted from the event loop, so connecting after post() still catches it.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray bytes = reply->readAll();
        // The bytes are already copied out; the reply object itself is deleted when an event loop
        // next runs, which is inside the following iteration.
        reply->deleteLater();
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &value, nullptr);
        // A missing "img" reads as null and then as an empty string, so no picture loads and the
        // pass is counted as a failure.
        const QByteArray picture =
            QByteArray::fromBase64(QByteArray::fromStdString(value["data"]["img"].asString()));
        QImage image;
        image.loadFromData(picture, "JPEG");
        failures += image.size() == QSize(1920, 1080) ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

}  // namespace

// Waiting for the reply uses hardly any CPU time, hence real time. The fixed count gives both rows
// the same number of round trips.
BENCHMARK(BM_SnapshotLoader1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareQtSnapshot1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value account;
    account["account"] = "admin";
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    Json::Value picture;
    // The size set here must match the QSize both rows check; otherwise all 20 passes of each
    // count as failures.
    picture["snapshot_format"] = "jpeg";
    picture["snapshot_size"].append(1920);
    picture["snapshot_size"].append(1080);
    // Evaluated left to right: without a session id neither the sign-in nor the picture set-up is
    // tried, and nothing is timed.
    if (g_sid.isEmpty() || !SimSignIn::SignIn(sim) ||
        !sim.Control("POST", QStringLiteral("/__sim/personal_images"), picture)["success"].asBool()) {
        fprintf(stderr, "simulator set-up failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // The names must equal the reported ones, in which Iterations(20) and UseRealTime() appear as
    // suffixes; changing either registration means changing this pair.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_SnapshotLoader1080p/iterations:20/real_time", "BM_BareQtSnapshot1080p/iterations:20/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The web-API client is released while the simulator is still running, and only then is the
    // server stopped.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
