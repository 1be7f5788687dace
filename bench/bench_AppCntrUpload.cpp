// The manual installation's package upload beside bare Qt, against the simulator in the same
// run: a package of 32 MiB sent by ManualInstUtils::UploadBpkToVnt (the multipart body through
// the web-API path, the reply parsed) beside a bare QNetworkAccessManager multipart post of the
// same file to the same call with the same session cookie. Wall time from the send to the
// answer is compared (the simulator's reading of the body is in both); the ratio (project /
// bare) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/appcenter/ManualInstUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"

namespace {

constexpr qint64 kPackageBytes = 32LL * 1024 * 1024;

// Points at the simulator local to main(), which outlives the benchmark run.
SimServer *g_sim = nullptr;
QString g_path;

// Carries the result of an upload back to the benchmark that waits in loop.exec(). Execute()
// stores the outcome before it quits the loop, so m_ok is set when exec() returns. The loop is not
// owned and has to be alive when the answer arrives.
class DoneCallback : public BorvWebApiCallback
{
public:
    explicit DoneCallback(QEventLoop *loop) : m_loop(loop) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo>) override
    {
        m_ok = ok;
        m_loop->quit();
    }
    bool m_ok = false;

private:
    QEventLoop *m_loop;
};

void BM_WizardUpload(benchmark::State &state)
{
    for (auto _ : state) {
        QEventLoop loop;
        auto *done = new DoneCallback(&loop);
        // Takes ownership of done. Holding this pointer to the end of the iteration keeps
        // done->m_ok readable, whatever happens to other copies of the pointer.
        QSharedPointer<BorvWebApiCallback> callback(done);
        QElapsedTimer timer;
        timer.start();
        // Leaving on false matters: with no upload under way, exec() would have nothing to end it.
        if (!ManualInstUtils::UploadBpkToVnt(false, 0, g_path, callback)) {
            state.SkipWithError("the package could not be opened");
            return;
        }
        // quit() has no effect on a loop that is not yet running, so Execute() has to come from
        // within this exec(), not from inside the upload call.
        loop.exec();
        // Manual time is given in seconds: 250,000,000 ns become 0.25.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!done->m_ok) {
            state.SkipWithError("the upload failed");
            return;
        }
    }
}
BENCHMARK(BM_WizardUpload)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BareMultipartReference(benchmark::State &state)
{
    QNetworkAccessManager manager;
    const QString url = g_sim->BaseUrl() + QString::fromLatin1(BorvWebApi::EntryPath()) +
                        QStringLiteral("?api=BORV.Vantory.AddOns&method=Upload&version=1");
    // The session comes from the sign-in that main() makes before the benchmarks run.
    const QString sid = GlobalStore::GetGlobalInfo()->GetConnectionInfo().session.sid;
    for (auto _ : state) {
        auto *file = new QFile(g_path);
        file->open(QIODevice::ReadOnly);
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"addonsBpkFile\"; filename=\"pack.bpk\"");
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBodyDevice(file);
        // setBodyDevice() does not take the file over. The file therefore hangs on the body and
        // the body, once posted, on the reply, so deleting the reply frees all three and none goes
        // while it is still being sent.
        file->setParent(body);
        body->append(part);
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::CookieHeader,
                          QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", sid.toUtf8())}));
        QElapsedTimer timer;
        timer.start();
        QNetworkReply *reply = manager.post(request, body);
        body->setParent(reply);
        QEventLoop loop;
        // The finished signal arrives through the event loop, so connecting after the post still
        // catches it.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray answer = reply->readAll();
        Json::Value parsed;
        Json::Reader().parse(answer.constData(), answer.constData() + answer.size(), parsed);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Carried out by the next event loop to run, which is the following iteration's exec() if
        // there is one.
        reply->deleteLater();
        // An answer without "success" reads as null here and counts as a failure.
        if (!parsed["success"].asBool()) {
            state.SkipWithError("the bare upload failed");
            return;
        }
    }
}
BENCHMARK(BM_BareMultipartReference)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Keeps a platform that the caller has already chosen; the offscreen one is just the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("pack.bpk"));
    QFile package(g_path);
    if (!package.open(QIODevice::WriteOnly)) {
        return 1;
    }
    package.write(QByteArray("VPKG{\"service\": 1, \"version\": \"2.6.0\", \"maintainer\": \"Vantory\"}\n"));
    const QByteArray block(1024 * 1024, 'x');
    // Adds whole blocks behind the header line: after 31 the size is still below 32 MiB, so a 32nd
    // goes in and the package ends above it by the length of that line.
    while (package.size() < kPackageBytes) {
        package.write(block);
    }
    package.close();
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    if (!SimSignIn::SignInWithStores(sim)) {
        std::fprintf(stderr, "the sign-in to the simulator failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_WizardUpload", "BM_BareMultipartReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The manager goes first, while the simulator is still running.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
