// Sign-in against the local simulator, from SessionKeyMgr::DoLogin() to the granted session
// with the package ready (encryption info, encrypted login, ready check), beside a bare
// QNetworkAccessManager sending the same three GETs with queries prepared beforehand (the
// login query recorded from one real sign-in of this run), in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include "core/VTRYJson.h"
#include "login/session/SessionKeyMgr.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

SimServer *g_sim = nullptr;

CrvConnectionInfo Conn()
{
    CrvConnectionInfo conn;
    conn.host = QStringLiteral("127.0.0.1");
    conn.port = g_sim->Port();
    return conn;
}

bool SignIn()
{
    SessionKeyMgr mgr(nullptr, false);
    mgr.Configure(Conn(), QStringLiteral("admin"), QStringLiteral("admin"), QString(), QString(), false);
    QEventLoop loop;
    QObject::connect(&mgr, &SessionKeyMgr::SigFinished, &loop, &QEventLoop::quit);
    mgr.DoLogin();
    loop.exec();
    return mgr.IsSessionValid() && mgr.IsVntReady();
}

void BM_SessionKeyMgrSignIn(benchmark::State &state)
{
    int failures = 0;
    for (auto _ : state) {
        failures += SignIn() ? 0 : 1;
    }
    state.counters["failures"] = failures;
}

QByteArray Get(QNetworkAccessManager &manager, const QNetworkRequest &request, bool *failed)
{
    QEventLoop loop;
    QNetworkReply *reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    *failed = *failed || reply->error() != QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

void BM_BareThreeGets(benchmark::State &state)
{
    // The login query of the last real sign-in (its server time stays valid for minutes).
    QString loginQuery;
    for (const Json::Value &entry : g_sim->Log()) {
        if (entry["path"].asString() == "/webapi/auth.cgi") {
            loginQuery = QString::fromStdString(entry["query_string"].asString());
        }
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QString root = g_sim->BaseUrl();
    const QNetworkRequest encryption(QUrl(
        root + QStringLiteral(
                   "/webapi/encryption.cgi?format=module&api=BORV.API.Encryption&method=getinfo&version=1")));
    const QNetworkRequest login(QUrl(root + QStringLiteral("/webapi/auth.cgi?") + loginQuery));
    int failures = 0;
    for (auto _ : state) {
        bool failed = false;
        Get(manager, encryption, &failed);
        Json::Value reply;
        VTRYJson::Parse(Get(manager, login, &failed).toStdString(), reply, true);
        QNetworkRequest keepAlive(
            QUrl(root +
                 QStringLiteral("/webapi/entry.cgi?api=BORV.Vantory.Recording&method=Keepalive&version=5")));
        keepAlive.setHeader(QNetworkRequest::CookieHeader,
                            QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie(
                                "id", QByteArray::fromStdString(reply["data"]["sid"].asString()))}));
        Get(manager, keepAlive, &failed);
        failures += (failed || !reply["success"].asBool()) ? 1 : 0;
    }
    state.counters["failures"] = failures;
}

}  // namespace

BENCHMARK(BM_SessionKeyMgrSignIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareThreeGets)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    if (!SignIn()) {
        fprintf(stderr, "first sign-in failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
