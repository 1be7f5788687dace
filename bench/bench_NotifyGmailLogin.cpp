// The Gmail sign-in window from Login() to SigLoggedIn over the simulator's sign-in pages (its
// HTTPS port, a test CA trusted through a private NSS store), beside a bare QWebEngineView in an
// off-the-record profile loading the same pages and reading "data" on the redirect page. Wall
// time is compared (the pages load in the engine's own processes); the ratio (project /
// reference) is printed at the end. Before the runs, the first window's making (the module
// loaded, the engine started) is timed once and printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "BenchWebEngineMain.h"
#include "apps/notification/NotifyGmailLogin.h"
#include "apps/notification/NotifyGmailWebLogin.h"
#include "platform/ClientSettingsStore.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"

namespace {

SimServer *g_sim = nullptr;

QUrl Page(const QString &name, const QString &query = QString())
{
    QUrl url(QStringLiteral("https://127.0.0.1:%1/gmail_notification/%2").arg(g_sim->HttpsPort()).arg(name));
    url.setQuery(query);
    return url;
}

bool Wait(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

NotifyGmailLogin *g_login = nullptr;

void BM_SignInWindow(benchmark::State &state)
{
    int results = 0;
    QObject::connect(g_login, &NotifyGmailLogin::SigLoggedIn, g_login, [&] { ++results; });
    for (auto _ : state) {
        const int before = results;
        g_login->Login();
        if (!Wait([&] { return results > before; })) {
            state.SkipWithError("no sign-in result");
            break;
        }
    }
    QObject::disconnect(g_login, &NotifyGmailLogin::SigLoggedIn, g_login, nullptr);
}
BENCHMARK(BM_SignInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BareWebViewReference(benchmark::State &state)
{
    QWebEngineProfile profile;
    QWebEngineView view;
    auto *page = new QWebEnginePage(&profile, &view);
    view.setPage(page);
    view.resize(520, 640);
    view.show();
    const QString redirect = Page(QStringLiteral("redirect.php")).toString();
    int results = 0;
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&] {
        if (view.url().toString().startsWith(redirect)) {
            page->runJavaScript(QStringLiteral("JSON.stringify(data)"), [&](const QVariant &v) {
                if (!v.toString().isEmpty()) {
                    ++results;
                }
            });
        }
    });
    for (auto _ : state) {
        const int before = results;
        view.load(Page(QStringLiteral("login.php"), QStringLiteral("version=2")));
        if (!Wait([&] { return results > before; })) {
            state.SkipWithError("no data read");
            break;
        }
    }
    delete page;
}
BENCHMARK(BM_BareWebViewReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

bool Trust(const TestCertificates &certs)
{
    const QString store = QDir::homePath() + QStringLiteral("/.pki/nssdb");
    if (!QDir().mkpath(store)) {
        return false;
    }
    const QString db = QStringLiteral("sql:") + store;
    auto run = [](const QStringList &args) {
        QProcess process;
        process.start(QStringLiteral("certutil"), args);
        return process.waitForFinished(30000) && process.exitCode() == 0;
    };
    return run({"-N", "-d", db, "--empty-password"}) &&
           run({"-A", "-d", db, "-n", "vantory-test-ca", "-t", "C,,", "-i", certs.CertPath(QStringLiteral("ca"))});
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    const BenchWebEngineProcess process;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    BenchWebEngineSim bench("bench_NotifyGmailLogin");
    if (!bench.InitKit())
        return 1;
    TestCertificates certs;
    if (!certs.Create() || !Trust(certs)) {
        std::fprintf(stderr, "bench_NotifyGmailLogin: no trusted test certificate\n");
        return 1;
    }
    if (!bench.StartSim({"--https-port", "0", "--tls-cert", certs.CertPath(TestCertificates::kCaSigned),
                         "--tls-key", certs.KeyPath(TestCertificates::kCaSigned)}))
        return 1;
    SimServer &sim = bench.Sim();
    g_sim = &sim;
    const auto settings = ClientSettingsStore::Open();
    settings->setValue(QStringLiteral("Notification/GmailLoginPage"),
                       Page(QStringLiteral("login.php"), QStringLiteral("version=2")).toString());
    settings->setValue(QStringLiteral("Notification/GmailRedirectPage"), Page(QStringLiteral("redirect.php")).toString());
    // The click that opens the first window, then the engine's start on the next turn.
    QElapsedTimer first;
    first.start();
    g_login = NotifyGmailLogin::Create();
    if (!g_login) {
        std::fprintf(stderr, "bench_NotifyGmailLogin: the web view module did not load\n");
        return 1;
    }
    g_login->Login();
    g_login->show();
    const double clickMs = first.nsecsElapsed() / 1e6;
    auto *web = qobject_cast<NotifyGmailWebLogin *>(g_login);
    first.restart();
    while (web && !web->GetView()) {
        QCoreApplication::processEvents();
    }
    std::printf("First window: the click %.1f ms, the engine's start on the next turn %.1f ms\n", clickMs,
                first.nsecsElapsed() / 1e6);
    int firstResult = 0;
    QObject::connect(g_login, &NotifyGmailLogin::SigLoggedIn, g_login, [&] { ++firstResult; });
    Wait([&] { return firstResult > 0; });
    QObject::disconnect(g_login, &NotifyGmailLogin::SigLoggedIn, g_login, nullptr);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_SignInWindow", "BM_BareWebViewReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    delete g_login;
    sim.Stop();
    return 0;
}
