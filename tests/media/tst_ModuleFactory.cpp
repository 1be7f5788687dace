// Module factory: decoders by stream kind and codec, the video output, the refused RTSP access
// and URLs in log lines without their user information.
#include <QtTest>

#include "media/BlockFifo.h"
#include "media/DecoderVideoFFMpeg.h"
#include "media/ESFormat.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/VideoOutQt.h"
#include "tests/common/JournalCapture.h"

class tst_ModuleFactory : public QObject
{
    Q_OBJECT
private slots:
    void decoderByKind_data();
    void decoderByKind();
    void decoderNeedsClock();
    void videoOutNeedsClock();
    void rtspAccessRefusedWithoutCredentialsInLog();
    void abortedSearchLogsNoFailure();
    void stripUserInfo_data();
    void stripUserInfo();
};

void tst_ModuleFactory::decoderByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("fourcc");
    QTest::addColumn<bool>("made");
    QTest::newRow("h264 video") << int(ES_KIND_VIDEO) << QByteArray("h264") << true;
    QTest::newRow("hvc1 video") << int(ES_KIND_VIDEO) << QByteArray("hvc1") << true;
    QTest::newRow("MJPG video") << int(ES_KIND_VIDEO) << QByteArray("MJPG") << true;
    QTest::newRow("unknown fourcc") << int(ES_KIND_VIDEO) << QByteArray("zzzz") << false;
    QTest::newRow("unknown kind") << int(ES_KIND_UNKNOWN) << QByteArray("h264") << false;
}

void tst_ModuleFactory::decoderByKind()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, fourcc);
    QFETCH(bool, made);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    ESFormat format;
    format.Init(kind);
    format.codec = VTRY_FOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3]);
    ThreadModuleBase *decoder = GetDecoderModule(format, &fifo, &info);
    QCOMPARE(decoder != nullptr, made);
    if (!decoder) {
        QCOMPARE(info.GetModuleCnt(), 0);
        return;
    }
    QVERIFY(decoder->IsReady());
    QCOMPARE(info.GetModule(MOD_DECODER_VIDEO), static_cast<ModuleBase *>(decoder));
    QVERIFY(info.GetModule(MOD_VIDEO_OUT));
    delete decoder;
    QCOMPARE(info.GetModuleCnt(), 0);
}

void tst_ModuleFactory::decoderNeedsClock()
{
    BlockFifo fifo;
    ESFormat format;
    format.Init(ES_KIND_VIDEO);
    format.codec = VTRY_FOURCC('h', '2', '6', '4');
    QVERIFY(!GetDecoderModule(format, &fifo, nullptr));
}

void tst_ModuleFactory::videoOutNeedsClock()
{
    QVERIFY(!GetVideoOutQtModule(nullptr));
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    VideoOutQt *out = GetVideoOutQtModule(&info);
    QVERIFY(out);
    QVERIFY(out->IsReady());
    delete out;
}

void tst_ModuleFactory::rtspAccessRefusedWithoutCredentialsInLog()
{
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    QVERIFY(!GetAccessModule(QStringLiteral("rtsp"), QStringLiteral("rtsp://admin:s3cret@10.0.0.9:554/live"),
                             &info));
    QVERIFY(journal.Contains(QStringLiteral("Using [Rtsp] Access module with rtsp://10.0.0.9:554/live")));
    QVERIFY(!journal.Contains(QStringLiteral("s3cret")));
    QVERIFY(!GetAccessDemuxModule(QStringLiteral("http://user:pw@cam/video.cgi"), &info));
    QVERIFY(
        journal.Contains(QStringLiteral("Failed to create Demux module, MediaURL=[http://cam/video.cgi]")));
    QVERIFY(!journal.Contains(QStringLiteral("user:pw")));
}

void tst_ModuleFactory::abortedSearchLogsNoFailure()
{
    JournalCapture journal;
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    info.SetAbort(true);
    QVERIFY(!GetAccessDemuxModule(QStringLiteral("rtsp://cam/live"), &info));
    QVERIFY(journal.Contains(QStringLiteral("GetAccessDemuxModule end.")));
    QVERIFY(!journal.Contains(QStringLiteral("Failed to create Demux module")));
}

void tst_ModuleFactory::stripUserInfo_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("user and password") << "rtsp://a:b@host/x"
                                       << "rtsp://host/x";
    QTest::newRow("at in path stays") << "http://host/p@q"
                                      << "http://host/p@q";
    QTest::newRow("at in password") << "http://u:p@ss@host:80/"
                                    << "http://host:80/";
    QTest::newRow("no scheme") << "u:p@host/x"
                               << "host/x";
    QTest::newRow("plain") << "http://host"
                           << "http://host";
}

void tst_ModuleFactory::stripUserInfo()
{
    QFETCH(QString, url);
    QFETCH(QString, stripped);
    QCOMPARE(StripUserInfo(url), stripped);
}

QTEST_GUILESS_MAIN(tst_ModuleFactory)
#include "tst_ModuleFactory.moc"
