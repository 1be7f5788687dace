// The installer download beside bare Qt doing the same work, both against the fake update
// service over loopback TLS (sim/update_service.py) serving the same 200 MiB file:
//  - UpdateDownloaderFetch: UpdateDownloader fetching the file to its partial file, testing its
//    MD5 digest and renaming it;
//  - BareGetAndHash: a QNetworkAccessManager GET writing every piece to a file, then
//    QCryptographicHash (MD5) over the finished file.
// Wall time covers the service's side as well; CPU time is this process's, all its threads
// (Qt's network thread does the TLS and the reading) but not the service's. Each pair's
// CPU-time ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "BenchRatioReporter.h"
#include "desktop/update/UpdateDownloader.h"
#include "desktop/update/UpdateSettings.h"
#include "tests/common/UpdateService.h"

namespace {
constexpr qint64 kFileBytes = 200LL * 1024 * 1024;
UpdateService *g_service = nullptr;
QTemporaryDir *g_dir = nullptr;
QString g_md5;

void BM_UpdateDownloaderFetch(benchmark::State &state)
{
    const QString save = g_dir->filePath(QStringLiteral("fetched.deb"));
    for (auto _ : state) {
        UpdateDownloader downloader;
        downloader.SetDownloadUrl(g_service->Url(QStringLiteral("/files/big.deb")));
        downloader.SetSavePath(save);
        downloader.SetExpectChecksum(g_md5);
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&downloader, &UpdateDownloader::SigFinished, &loop, [&] {
            ok = true;
            loop.quit();
        });
        QObject::connect(&downloader, &UpdateDownloader::SigError, &loop, &QEventLoop::quit);
        if (!downloader.Download()) {
            state.SkipWithError("the download did not start");
            break;
        }
        loop.exec();
        if (!ok) {
            state.SkipWithError("the download failed");
            break;
        }
        QFile::remove(save);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_UpdateDownloaderFetch)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_BareGetAndHash(benchmark::State &state)
{
    const QString save = g_dir->filePath(QStringLiteral("bare.deb"));
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QFile file(save);
        file.open(QIODevice::WriteOnly);
        QNetworkRequest request{QUrl(g_service->Url(QStringLiteral("/files/big.deb")))};
        QSslConfiguration config = request.sslConfiguration();
        config.addCaCertificates(QSslCertificate::fromPath(g_service->CertPath()));
        request.setSslConfiguration(config);
        QNetworkReply *reply = manager.get(request);
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        file.write(reply->readAll());
        file.close();
        const bool ok = reply->error() == QNetworkReply::NoError;
        delete reply;
        QFile finished(save);
        finished.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&finished);
        if (!ok || QString::fromLatin1(hash.result().toHex()) != g_md5) {
            state.SkipWithError("the bare download failed");
            break;
        }
        QFile::remove(save);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_BareGetAndHash)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // The file: a fixed pseudo-random pattern, written once.
    const QString source = dir.filePath(QStringLiteral("big.deb"));
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        quint32 seed = 12345;
        QCryptographicHash hash(QCryptographicHash::Md5);
        for (qint64 written = 0; written < kFileBytes; written += block.size()) {
            for (int i = 0; i < block.size(); ++i) {
                seed = seed * 1664525u + 1013904223u;
                block[i] = char(seed >> 24);
            }
            file.write(block);
            hash.addData(block);
        }
        g_md5 = QString::fromLatin1(hash.result().toHex());
    }
    UpdateService service;
    if (!service.Start()) {
        fprintf(stderr, "the update service did not start: %s\n", qPrintable(service.ErrorText()));
        return 1;
    }
    g_service = &service;
    if (!service.Configure(QStringLiteral("{\"file\":\"%1\"}").arg(source).toUtf8())) {
        fprintf(stderr, "the update service took no file\n");
        return 1;
    }
    UpdateSettings::SetCaBundlePath(service.CertPath());
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_UpdateDownloaderFetch/iterations:3/process_time",
         "BM_BareGetAndHash/iterations:3/process_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
