// Time to a result of the connection search against the local simulator, beside a bare
// QNetworkAccessManager doing the same two GETs (root URL, ping) in the same run:
//   - a typed loopback address with its port,
//   - a host name (looked up through a table, on a pool thread),
//   - a Farlink ID answered by the relay-service stand-in whose relay candidate is a loopback
//     port forwarding to the simulator (relay-service request over verified HTTPS, then the
//     probe through the relay port),
// and the time from Abort() to SigAborted() while the search waits for the relay service.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "RelayFrontEnd.h"
#include "TableNetwork.h"
#include "login/RelaySettings.h"
#include "login/connect/ConnectionFinder.h"
#include "login/connect/ConnectionMgr.h"
#include "tests/common/SimServer.h"

namespace {

SimServer *g_sim = nullptr;
RelayFrontEnd *g_relay = nullptr;

void Search(benchmark::State &state, const QString &input)
{
    ConnectionFinder finder;
    int failures = 0;
    for (auto _ : state) {
        AutoConnectResult result;
        if (!finder.FindConnection(input, false, result))
            ++failures;
    }
    state.counters["failures"] = failures;
}

void BM_SearchTypedAddress(benchmark::State &state)
{
    Search(state, QStringLiteral("127.0.0.1:%1").arg(g_sim->Port()));
}

void BM_SearchHostName(benchmark::State &state)
{
    Search(state, QStringLiteral("nas.bench.test:%1").arg(g_sim->Port()));
}

void BM_SearchFarlinkRelay(benchmark::State &state)
{
    Search(state, QStringLiteral("bench-nas"));
}

void BM_BareTwoGets(benchmark::State &state)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(g_sim->Port());
    int failures = 0;
    for (auto _ : state) {
        for (const QString &url : {root, root + QStringLiteral("/webman/pingpong.cgi")}) {
            QEventLoop loop;
            QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            failures += reply->error() != QNetworkReply::NoError;
            reply->readAll();
            reply->deleteLater();
        }
    }
    state.counters["failures"] = failures;
}

void BM_AbortToSigAborted(benchmark::State &state)
{
    for (auto _ : state) {
        ConnectionMgr mgr;
        QElapsedTimer clock;
        double seconds = 0;
        QEventLoop done;
        QObject::connect(&mgr, &ConnectionMgr::SigAborted, &done, [&]() {
            seconds = clock.nsecsElapsed() / 1e9;
            done.quit();
        });
        // The relay service holds this ID's answer for 20 s: the search waits in it.
        QTimer::singleShot(200, &mgr, [&]() {
            clock.start();
            mgr.Abort();
        });
        mgr.FindConnection(QStringLiteral("slow-nas"), false, QStringLiteral("admin"));
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, &done, &QEventLoop::quit);
        guard.start(30000);
        done.exec();
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(BM_SearchTypedAddress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchHostName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFarlinkRelay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTwoGets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbortToSigAborted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    TableNetwork network;
    network.names.insert(QStringLiteral("nas.bench.test"), {QStringLiteral("127.0.0.1")});
    SimServer sim;
    RelayFrontEnd relay;
    if (!sim.Start()) {
        fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    QFile servers(dir.filePath(QStringLiteral("servers.json")));
    servers.open(QIODevice::WriteOnly);
    servers.write(R"({"ids": {
        "bench-nas": {"front": {"errno": 0, "server": {"serverID": "VTRY-0042"},
                      "service": {"relay_ip": "127.0.0.1", "relay_port": "${forward_port}"}}},
        "slow-nas": {"delay_ms": 20000, "front": {"errno": 0}}}})");
    servers.close();
    if (!relay.Start({QStringLiteral("--servers"), servers.fileName(), QStringLiteral("--forward"),
                      QString::number(sim.Port())})) {
        fprintf(stderr, "relay service: %s\n", qPrintable(relay.ErrorText()));
        return 1;
    }
    {
        QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
        settings.setValue(RelaySettings::kGlobalFrontEndKey,
                          QStringLiteral("127.0.0.1:%1").arg(relay.Port()));
        settings.setValue(RelaySettings::kCaBundleKey, relay.CertPath());
    }
    g_sim = &sim;
    g_relay = &relay;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
