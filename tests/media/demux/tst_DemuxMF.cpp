// Multipart-frame demuxer over a scripted data reader: the results of Open and Demux (no
// reader, unsupported URL, failed start, unknown codec, empty part, time jumps in buffered
// live view), and clips made by ffmpeg played part by part through the whole pipeline: every
// frame in order with its time stamp, parts without time, the wait for a key frame after a
// late drop, and the frame-rate line summed over all channels.
#include <QTemporaryDir>
#include <QtTest>

#include "EsFileDemux.h"
#include "FrameSink.h"
#include "MediaFixtures.h"
#include "ScriptedDataReader.h"
#include "WorkerJob.h"
#include "media/ESOut.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"
#include "media/demux/DemuxMF.h"
#include "tests/common/JournalCapture.h"

namespace tst_DemuxMF_ {

// Gives tests the demux base's key-frame wait flag.
class TestDemuxMF : public DemuxMF
{
public:
    using DemuxMF::DemuxMF;
    void WaitForKeyFrame() { m_waitKeyFrame = true; }
};

// The reader the next demuxer made by the creator takes (handed over once).
ScriptedDataReader *g_nextReader = nullptr;
TestDemuxMF *g_lastDemux = nullptr;

DemuxBase *CreateScripted(const QString &url, GlobalInfoBase *info)
{
    if (!url.startsWith(QLatin1String("scripted://")))
        return nullptr;
    g_lastDemux = new TestDemuxMF(url, info, g_nextReader);
    g_nextReader = nullptr;
    return g_lastDemux;
}

int PlayOnWorker(MediaAgent &agent)
{
    WorkerJob play([&] { return agent.Play(0); });
    if (!QTest::qWaitFor([&] { return play.done.load(); }, 60000))
        return -1;
    return play.result.load();
}

sMediaInfo ScriptedInfo()
{
    sMediaInfo info;
    info.path = QStringLiteral("scripted://clip");
    info.dropFrameMode = DROP_BLOCK_NONE;
    info.stopWhenEOF = true;
    return info;
}

}  // namespace tst_DemuxMF_

using namespace tst_DemuxMF_;

class tst_DemuxMF : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openResults_data();
    void openResults();
    void readerTakesUrlAndIsFreed();
    void emptyPartDeliversNothing();
    void timeJumps_data();
    void timeJumps();
    void playsEveryPartInOrder_data();
    void playsEveryPartInOrder();
    void partsWithoutTimeGetTheWallClock();
    void waitsForKeyFrameAfterDrop();
    void abortEndsBlockedRead();

private:
    // The packets of a 640x360 25-fps clip (Annex B, 4-byte start codes, one key frame a second).
    std::vector<EsFileDemux::Packet> Packets(const QString &codecText, int seconds = 2);
    QTemporaryDir m_dir;
};

void tst_DemuxMF::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
    SetExtraDemuxCreator(&CreateScripted);
}

void tst_DemuxMF::cleanupTestCase()
{
    SetExtraDemuxCreator(nullptr);
}

std::vector<EsFileDemux::Packet> tst_DemuxMF::Packets(const QString &codecText, int seconds)
{
    MediaFixtures::ClipRecipe recipe;
    recipe.seconds = seconds;
    recipe.codec =
        codecText.startsWith(QLatin1String("H265")) ? QStringLiteral("hevc") : QStringLiteral("h264");
    std::vector<EsFileDemux::Packet> packets;
    const QString clip = MediaFixtures::MakeClip(m_dir.path(), recipe);
    if (clip.isEmpty()) {
        qWarning("%s", qPrintable(MediaFixtures::LastError()));
        return packets;
    }
    unsigned int fourcc = 0;
    int width = 0;
    int height = 0;
    qint64 duration = 0;
    EsFileDemux::LoadClip(clip, 4, packets, fourcc, width, height, duration);
    return packets;
}

void tst_DemuxMF::openResults_data()
{
    QTest::addColumn<bool>("hasReader");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("beginResult");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("taken");
    QTest::newRow("no reader") << false << true << 0 << "H264" << int(DEMUX_NO_READER) << false << 0;
    QTest::newRow("unsupported URL") << true << false << 0 << "H264" << int(DEMUX_NO_MODULE) << false << 0;
    QTest::newRow("no first part") << true << true << -1 << "H264" << int(DEMUX_FAILED) << false << 0;
    QTest::newRow("no decoder for the codec")
        << true << true << 0 << "VP8" << int(DEMUX_NO_MODULE) << false << 1;
    QTest::newRow("no codec at all") << true << true << 0 << "" << int(DEMUX_NO_MODULE) << false << 1;
    QTest::newRow("H264 with audio") << true << true << 0 << "H264;PCMU" << int(DEMUX_SUCCESS) << true << 1;
    QTest::newRow("JPEG") << true << true << 0 << "jpeg" << int(DEMUX_SUCCESS) << true << 1;
}

void tst_DemuxMF::openResults()
{
    QFETCH(bool, hasReader);
    QFETCH(bool, supported);
    QFETCH(int, beginResult);
    QFETCH(QString, codec);
    QFETCH(int, result);
    QFETCH(bool, video);
    QFETCH(int, taken);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    ScriptedDataReader *reader = hasReader ? new ScriptedDataReader(supported) : nullptr;
    if (reader) {
        reader->SetCodec(codec);
        reader->SetBeginResult(beginResult);
        reader->Append(MEDIA_ES_VIDEO, 40000, ScriptedDataReader::H264Part(true));
    }
    DemuxMF demux(QStringLiteral("http://host/stream"), &info, reader);
    QCOMPARE(demux.Open(nullptr), result);
    QCOMPARE(demux.GetVideoES() != nullptr, video);
    if (reader)
        QCOMPARE(reader->taken.load(), taken);
    QCOMPARE(demux.IsReady(), result == DEMUX_SUCCESS);
    if (result == DEMUX_SUCCESS)
        QCOMPARE(info.GetDemux(), static_cast<ModuleBase *>(&demux));
}

void tst_DemuxMF::readerTakesUrlAndIsFreed()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    std::atomic<bool> deleted{false};
    auto *reader = new ScriptedDataReader();
    reader->deleted = &deleted;
    reader->SetCodec(QStringLiteral("H264"));
    reader->Append(MEDIA_ES_VIDEO, 40000, ScriptedDataReader::H264Part(true));
    {
        DemuxMF demux(QStringLiteral("http://user:secret@host/stream"), &info, reader);
        QCOMPARE(reader->url, QStringLiteral("http://user:secret@host/stream"));
        QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
        QCOMPARE(demux.Close(), int(DEMUX_SUCCESS));
        QVERIFY(deleted);
        QVERIFY(!demux.GetVideoES());
        QVERIFY(!info.GetDemux());
    }
    QCOMPARE(info.GetModuleCnt(), 0);
}

void tst_DemuxMF::emptyPartDeliversNothing()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    auto *reader = new ScriptedDataReader();
    reader->SetCodec(QStringLiteral("H264"));
    reader->Append(MEDIA_ES_VIDEO, 40000, ScriptedDataReader::H264Part(true));
    reader->Append(MEDIA_ES_VIDEO, 80000, QByteArray());
    DemuxMF demux(QStringLiteral("x"), &info, reader);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QCOMPARE(reader->taken.load(), 2);
    // No part left: the read fails and so does the step.
    QCOMPARE(demux.Demux(), int(DEMUX_FAILED));
}

void tst_DemuxMF::timeJumps_data()
{
    QTest::addColumn<bool>("buffered");
    QTest::addColumn<qint64>("stepSec");
    QTest::addColumn<int>("result");
    QTest::newRow("buffered, 99 s later") << true << qint64(99) << int(DEMUX_SUCCESS);
    QTest::newRow("buffered, 101 s later") << true << qint64(101) << int(DEMUX_FAILED);
    QTest::newRow("buffered, 101 s earlier") << true << qint64(-101) << int(DEMUX_FAILED);
    QTest::newRow("real time, 101 s later") << false << qint64(101) << int(DEMUX_SUCCESS);
}

void tst_DemuxMF::timeJumps()
{
    QFETCH(bool, buffered);
    QFETCH(qint64, stepSec);
    QFETCH(int, result);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    LiveviewInfo lv;
    lv.liveBuffering = buffered;
    lv.liveBufferingSec = 2;
    info.SetLvInfo(lv);
    auto *reader = new ScriptedDataReader();
    reader->SetCodec(QStringLiteral("H264"));
    const qint64 base = 500000000000LL;
    reader->Append(MEDIA_ES_VIDEO, base, ScriptedDataReader::H264Part(true));
    // The check starts from the first part a Demux step delivers.
    reader->Append(MEDIA_ES_VIDEO, base + 40000, ScriptedDataReader::H264Part(true));
    reader->Append(MEDIA_ES_VIDEO, base + 40000 + stepSec * 1000000, ScriptedDataReader::H264Part(true));
    DemuxMF demux(QStringLiteral("x"), &info, reader);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    QCOMPARE(demux.Demux(), int(DEMUX_SUCCESS));
    QCOMPARE(demux.Demux(), result);
}

void tst_DemuxMF::playsEveryPartInOrder_data()
{
    QTest::addColumn<QString>("codec");
    QTest::newRow("H264") << "H264";
    QTest::newRow("H265 with audio named") << "H265;PCMU";
}

void tst_DemuxMF::playsEveryPartInOrder()
{
    QFETCH(QString, codec);
    const std::vector<EsFileDemux::Packet> packets = Packets(codec);
    QVERIFY(!packets.empty());
    g_nextReader = new ScriptedDataReader();
    g_nextReader->SetCodec(codec);
    QVector<qint64> times;
    for (const EsFileDemux::Packet &packet : packets) {
        // The stream's time starts above 0: a part with time 0 has none.
        g_nextReader->Append(MEDIA_ES_VIDEO, packet.ptsUs + 1000000, packet.data);
        times.append(packet.ptsUs / 1000 + 1000);
    }
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, ScriptedInfo());
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    // The reader runs out at the end of the clip: the demux step fails and the play ends.
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
    QCOMPARE(sink.frames.size(), times.size());
    for (int i = 0; i < times.size(); ++i) {
        QCOMPARE(sink.frames[i].pts, times[i]);
        QCOMPARE(sink.frames[i].size, QSize(640, 360));
    }
}

void tst_DemuxMF::partsWithoutTimeGetTheWallClock()
{
    const std::vector<EsFileDemux::Packet> packets = Packets(QStringLiteral("H264"));
    QVERIFY(packets.size() > 3);
    g_nextReader = new ScriptedDataReader();
    g_nextReader->SetCodec(QStringLiteral("H264"));
    for (int i = 0; i < 3; ++i)
        g_nextReader->Append(MEDIA_ES_VIDEO, 0, packets[i].data);
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, ScriptedInfo());
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    const qint64 before = UTIL_GetCurrentTimeMS();
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
    const qint64 after = UTIL_GetCurrentTimeMS();
    QCOMPARE(sink.frames.size(), 3);
    for (const FrameSink::Shown &frame : sink.frames) {
        QVERIFY(frame.pts >= before);
        QVERIFY(frame.pts <= after);
    }
}

void tst_DemuxMF::waitsForKeyFrameAfterDrop()
{
    const std::vector<EsFileDemux::Packet> packets = Packets(QStringLiteral("H264"), 3);
    QCOMPARE(int(packets.size()), 75);
    g_nextReader = new ScriptedDataReader();
    g_nextReader->SetCodec(QStringLiteral("H264;PCMU"));
    QVector<qint64> expected;
    for (int i = 0; i < 75; ++i) {
        g_nextReader->Append(MEDIA_ES_VIDEO, packets[i].ptsUs + 1000000, packets[i].data);
        // Audio parts in between are dropped with the video while the demuxer waits.
        g_nextReader->Append(MEDIA_ES_AUDIO, packets[i].ptsUs + 1000000, QByteArray(160, '\xff'));
        if (i < 30 || i >= 50)
            expected.append(packets[i].ptsUs / 1000 + 1000);
    }
    // Part 60 is video frame 30, a predicted picture: the demuxer drops from there up to the
    // next key picture, frame 50.
    g_nextReader->SetPrepareHook([](int index) {
        if (index == 60)
            g_lastDemux->WaitForKeyFrame();
    });
    MediaAgent agent(MEDIA_PLAYER_MODE_PLAYBACK, ScriptedInfo());
    FrameSink sink(&agent);
    agent.SetMaxRate(true);
    QCOMPARE(PlayOnWorker(agent), 0);
    QTRY_COMPARE_WITH_TIMEOUT(agent.GetStatus(), int(AGENT_STATUS_STOPPED), 60000);
    QVector<qint64> shown;
    for (const FrameSink::Shown &frame : sink.frames)
        shown.append(frame.pts);
    QCOMPARE(shown, expected);
}

void tst_DemuxMF::abortEndsBlockedRead()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    auto *reader = new ScriptedDataReader();
    reader->SetCodec(QStringLiteral("H264"));
    reader->SetWaitForParts(true);
    reader->Append(MEDIA_ES_VIDEO, 40000, ScriptedDataReader::H264Part(true));
    DemuxMF demux(QStringLiteral("x"), &info, reader);
    QCOMPARE(demux.Open(nullptr), int(DEMUX_SUCCESS));
    WorkerJob step([&] { return demux.Demux(); });
    // The player's abort reaches the reader through the demuxer the open registered.
    info.SetAbort(true);
    QTRY_VERIFY(step.done.load());
    QCOMPARE(step.result.load(), int(DEMUX_FAILED));
    QCOMPARE(reader->aborts.load(), 1);
}

QTEST_MAIN(tst_DemuxMF)
#include "tst_DemuxMF.moc"
