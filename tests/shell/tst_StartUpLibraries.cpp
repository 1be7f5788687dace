// The client starts without FFmpeg's, UDT's and libcurl's libraries: they (and the hundred-odd
// libraries FFmpeg pulls in) are loaded when first used. Start-up up to the sign-in window maps
// none of them; the event loop then preloads FFmpeg in the background, and the first relay loads
// UDT and libcurl.
#include <QTemporaryDir>
#include <QtTest>

#include <link.h>

#include "core/JournalSender.h"
#include "login/libpunch/CurlLib.h"
#include "login/libpunch/UdtLib.h"
#include "media/FfmpegLib.h"
#include "shell/Display.h"

namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool IsMapped(const char *name)
{
    struct Search {
        const char *name;
        bool found;
    } search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

Display *g_app = nullptr;

}  // namespace

class TestStartUpLibraries : public QObject
{
    Q_OBJECT
private slots:
    void startUpLeavesMediaLibrariesUnloaded();
};

void TestStartUpLibraries::startUpLeavesMediaLibrariesUnloaded()
{
    g_app->Init();
    auto release = qScopeGuard([] { g_app->Release(); });
    for (const char *name : {"libavcodec", "libavformat", "libswscale", "libudt", "libcurl"})
        QVERIFY2(!IsMapped(name), name);
    QVERIFY(!FfmpegLib::IsLoaded());

    // Once the event loop runs, FFmpeg loads in the background and answers.
    QTRY_VERIFY_WITH_TIMEOUT(FfmpegLib::IsLoaded(), 30000);
    QVERIFY(IsMapped("libavcodec"));
    QCOMPARE(QString::fromLatin1(FfmpegLib::av_get_pix_fmt_name(AV_PIX_FMT_YUV420P)), QStringLiteral("yuv420p"));
    QVERIFY(FfmpegLib::avcodec_find_decoder(AV_CODEC_ID_H264));

    QVERIFY(UdtLib::Load());
    QVERIFY(IsMapped("libudt"));
    QVERIFY(UdtLib::ETimeout() != UdtLib::EAsyncRcv());

    QVERIFY(CurlLib::Load());
    QVERIFY(IsMapped("libcurl"));
    QCOMPARE(QString::fromLatin1(CurlLib::EasyStrerror(CURLE_OK)), QStringLiteral("No error"));
    CURL *curl = CurlLib::EasyInit();
    QVERIFY(curl);
    QCOMPARE(CurlLib::EasySetopt(curl, CURLOPT_TIMEOUT, 1L), CURLE_OK);
    QCOMPARE(CurlLib::EasySetopt(curl, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
    CurlLib::EasyCleanup(curl);
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    JournalSender::CreateInstance(QStringLiteral("tst-startup"));
    int status = 0;
    {
        Display app(argc, argv);
        g_app = &app;
        TestStartUpLibraries test;
        status = QTest::qExec(&test, argc, argv);
        g_app = nullptr;
    }
    JournalSender::FreeInstance();
    return status;
}

#include "tst_StartUpLibraries.moc"
