// Live play of the simulator's paced box-framed H.264 stream through the module factory (the
// MPEG file demuxer, last of the live candidates): it plays, recovers from a foreign box and
// from a close by asking again, refuses what is not a stream, takes credentials without writing
// them to the journal, and stops promptly while a read waits.
#include <QtTest>
#include <atomic>
#include <thread>

#include "AgentPlay.h"
#include "FrameSink.h"
#include "media/ESFormat.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/demux/DemuxMpegFile.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"

class tst_MpegFilePlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void playsAndRecovers_data();
    void playsAndRecovers();
    void refusals_data();
    void refusals();
    void configurationFromTheMovieBox();
    void abortEndsAWaitingRead();

private:
    int Requests();
    SimServer m_sim;
};

void tst_MpegFilePlay::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
}

void tst_MpegFilePlay::init()
{
    QVERIFY(m_sim.Reset());
}

void tst_MpegFilePlay::cleanupTestCase()
{
    m_sim.Stop();
}

int tst_MpegFilePlay::Requests()
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log())
        count += entry["path"].asString() == "/sim/media/boxstream" && entry["status"].asInt() == 200;
    return count;
}

void tst_MpegFilePlay::playsAndRecovers_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("minRequests");
    // The multipart candidate before this one asks once as well.
    QTest::newRow("plain") << QString() << 2;
    QTest::newRow("foreign box") << QStringLiteral("foreign=6") << 4;
    QTest::newRow("close") << QStringLiteral("close=6") << 4;
    QTest::newRow("basic") << QStringLiteral("auth=basic") << 2;
    QTest::newRow("digest") << QStringLiteral("auth=digest") << 2;
}

void tst_MpegFilePlay::playsAndRecovers()
{
    QFETCH(QString, query);
    QFETCH(int, minRequests);
    JournalCapture journal;
    const QString url = QStringLiteral("http://camuser:Pa55word@127.0.0.1:%1/sim/media/boxstream?%2")
                            .arg(m_sim.Port())
                            .arg(query);
    {
        MediaAgent agent(MEDIA_PLAYER_MODE_LIVEVIEW, AgentPlay::LiveInfo(url));
        FrameSink sink(&agent);
        QCOMPARE(AgentPlay::PlayOnWorker(agent), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sink.frames.size() >= 20, 20000);
        QCOMPARE(agent.Stop(), 0);
        QCOMPARE(sink.frames.first().size, QSize(320, 240));
    }
    QVERIFY(journal.Contains("Open [DemuxMF] failed. Delete and try next one..."));
    QVERIFY(journal.Contains("Using [DemuxMpegFile] Demux module"));
    // A request is logged once its answer has ended.
    QTRY_VERIFY2(Requests() >= minRequests, qPrintable(QString::number(Requests())));
    for (const QString &line : journal.Lines()) {
        QVERIFY2(!line.contains(QStringLiteral("Pa55word")) && !line.contains(QStringLiteral("camuser")),
                 qPrintable(line));
    }
}

void tst_MpegFilePlay::refusals_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("result");
    QTest::newRow("rtsp") << "rtsp://127.0.0.1:%1/sim/media/boxstream" << int(DEMUX_NO_MODULE);
    QTest::newRow("scheme in capitals") << "HTTP://127.0.0.1:%1/sim/media/boxstream" << int(DEMUX_NO_MODULE);
    QTest::newRow("no path") << "http://127.0.0.1:%1" << int(DEMUX_FAILED);
    QTest::newRow("404") << "http://127.0.0.1:%1/sim/media/boxstream?status=404" << int(DEMUX_FAILED);
    QTest::newRow("wrong credentials")
        << "http://camuser:nope@127.0.0.1:%1/sim/media/boxstream?auth=basic" << int(DEMUX_FAILED);
    QTest::newRow("not boxes") << "http://127.0.0.1:%1/sim/media/file?size=5000" << int(DEMUX_FAILED);
}

void tst_MpegFilePlay::refusals()
{
    QFETCH(QString, url);
    QFETCH(int, result);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxMpegFile demux(url.arg(m_sim.Port()), &info);
    QCOMPARE(demux.Open(nullptr), result);
    QVERIFY(!demux.GetVideoES());
}

void tst_MpegFilePlay::configurationFromTheMovieBox()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DemuxMpegFile demux(QStringLiteral("http://127.0.0.1:%1/sim/media/boxstream?fps=0").arg(m_sim.Port()),
                        &info);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    const ESFormat &format = demux.GetFormat();
    QCOMPARE(format.codec, VTRY_FOURCC('a', 'v', 'c', '1'));
    // The whole avcC record: version 1, then the profile of the SPS that follows.
    QVERIFY(format.extraSize > 10);
    QCOMPARE(int(format.extra[0]), 1);
    QCOMPARE(int(format.extra[8]), 0x67);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QCOMPARE(demux.GetTotalTimeMS(), 0LL);
    QCOMPARE(demux.GetCurTimeMS(), 0LL);
}

void tst_MpegFilePlay::abortEndsAWaitingRead()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    // One picture a second: the next read waits.
    DemuxMpegFile demux(QStringLiteral("http://127.0.0.1:%1/sim/media/boxstream?fps=1").arg(m_sim.Port()),
                        &info);
    std::atomic<int> opened{-1};
    std::atomic<bool> reading{false};
    std::atomic<int> result{-1};
    // The fetcher's socket belongs to the thread that opens, as on the demux thread.
    std::thread reader([&] {
        opened = demux.Open(nullptr);
        int last = opened;
        reading = true;
        while (last == DEMUX_SUCCESS)
            last = demux.Demux();
        result = last;
    });
    QTRY_COMPARE_WITH_TIMEOUT(opened.load(), int(DEMUX_SUCCESS), 10000);
    // Reading: the first picture is a second away.
    QTRY_VERIFY(reading.load());
    QElapsedTimer timer;
    timer.start();
    demux.Abort();
    QTRY_COMPARE_WITH_TIMEOUT(result.load(), int(DEMUX_FAILED), 2000);
    QVERIFY(timer.elapsed() < 2000);
    reader.join();
}

QTEST_MAIN(tst_MpegFilePlay)
#include "tst_MpegFilePlay.moc"
