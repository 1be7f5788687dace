// Elementary-stream output: queueing, the decoder it makes, and the dropping of late video up
// to the next key frame (recognised behind 3- and 4-byte start codes).
#include <QtTest>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DecoderVideoFFMpeg.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"
#include "media/VideoOutQt.h"

namespace tst_ESOut_ {

std::atomic<qint64> g_now{1000000};
qint64 Now()
{
    return g_now.load();
}

// Undecodable access units (no parameter sets): the decoder turns each into an empty frame.
Block *MakeBlock(char type, int startCode, int session, qint64 ptsUs = 0)
{
    QByteArray data;
    if (startCode == 4)
        data.append('\0');
    data.append("\0\0\1", 3);
    data.append(type == 'K' ? '\x65' : '\x41');
    data.append(QByteArray(16, '\x5a'));
    Block *block = new Block(data.size(), reinterpret_cast<const unsigned char *>(data.constData()));
    block->session_id = session;
    block->pts = ptsUs;
    block->dts = ptsUs;
    return block;
}

ESFormat H264()
{
    ESFormat format;
    format.Init(ES_KIND_VIDEO);
    format.codec = VTRY_FOURCC('h', '2', '6', '4');
    return format;
}

}  // namespace tst_ESOut_

using namespace tst_ESOut_;

class tst_ESOut : public QObject
{
    Q_OBJECT
private slots:
    void dropsLateVideoToKeyFrame_data();
    void dropsLateVideoToKeyFrame();
    void playbackDropsOnlyWhenLate();
    void noDecoderDeletesBlock();
    void secondCreateRestartsDecoder();
    void formatCopiesExtraData();
    void cleanup() { m_takenFrames.clear(); }

private:
    // Makes the decoder hold one block while the output's pool is used up, so that the queue
    // only fills.
    void StallDecoder(ESOut &es, int session);

    QVector<QSharedPointer<VideoFrameQt>> m_takenFrames;
};

void tst_ESOut::StallDecoder(ESOut &es, int session)
{
    auto *decoder = dynamic_cast<DecoderVideoFFMpeg *>(es.GetDecoder());
    QVERIFY(decoder);
    // The output's pool is taken whole (a real-time output gives its frames back at once, so
    // that decoding alone never uses it up): the decoder waits for a frame with the next block.
    VideoOutQt *out = decoder->GetVideoOutQt();
    QVERIFY(out);
    while (out->GetEmptyCount() > 0)
        m_takenFrames.append(out->GetEmptyVideoFrame());
    QCOMPARE(es.SendData(MakeBlock('P', 4, session)), int(ES_OUT_QUEUED));
    QTRY_COMPARE(es.GetFifo()->FifoDepth(), 0);
}

void tst_ESOut::dropsLateVideoToKeyFrame_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<int>("startCode");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("depthAfter");
    QTest::newRow("key queued, 4-byte") << "PPKPP" << 4 << "P" << 0 << 4;
    QTest::newRow("key queued, 3-byte") << "PPKPP" << 3 << "P" << 0 << 4;
    QTest::newRow("key at head is dropped too") << "KPPKP" << 3 << "P" << 0 << 3;
    QTest::newRow("no key, incoming P") << "PPPPP" << 4 << "P" << 10 << 0;
    QTest::newRow("no key, incoming key 3-byte") << "PPPPP" << 3 << "K" << 0 << 1;
    QTest::newRow("no key, incoming key 4-byte") << "PPPPP" << 4 << "K" << 0 << 1;
}

void tst_ESOut::dropsLateVideoToKeyFrame()
{
    QFETCH(QString, queue);
    QFETCH(int, startCode);
    QFETCH(QString, incoming);
    QFETCH(int, result);
    QFETCH(int, depthAfter);
    // Real-time live view: a full queue counts as late without asking the clock.
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    info.SetDropFrameSupported(DROP_BLOCK_LIVE);
    const int session = info.GetClock()->GetSessionId();
    ESOut es(&info, true);
    QVERIFY(es.IsDropMode());
    QCOMPARE(es.CreateDecoder(H264()), 0);
    StallDecoder(es, session);
    for (QChar c : queue)
        QCOMPARE(es.SendData(MakeBlock(c.toLatin1(), startCode, session)), int(ES_OUT_QUEUED));
    QCOMPARE(es.GetFifo()->FifoDepth(), 5);
    const long long droppedBefore = info.GetDroppedVideoFrames();
    QCOMPARE(es.SendData(MakeBlock(incoming[0].toLatin1(), startCode, session)), result);
    QCOMPARE(es.GetFifo()->FifoDepth(), depthAfter);
    // Every block of the six that is not queued now counts as a dropped video frame.
    QCOMPARE(info.GetDroppedVideoFrames() - droppedBefore, 6LL - depthAfter);
    if (depthAfter > 0) {
        // What leads the queue now is a picture the decoder can start from.
        Block *head = es.GetFifo()->Show();
        QVERIFY(DecoderUtils::IsH264IdrFrame(head->buffer, static_cast<unsigned int>(head->size)));
    }
}

void tst_ESOut::playbackDropsOnlyWhenLate()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    info.SetDropFrameSupported(DROP_BLOCK_LIVE);
    Clock *clock = info.GetClock();
    clock->SetNowSource(&Now);
    const int session = clock->GetSessionId();
    ESOut es(&info, true);
    QCOMPARE(es.CreateDecoder(H264()), 0);
    StallDecoder(es, session);
    // Anchor the clock: stream time 0 at the current wall time.
    clock->GetPtsWaitTimeMs(MEDIA_ES_VIDEO, session, 0, ClockRef(), false);
    for (int i = 0; i < 5; ++i)
        es.SendData(MakeBlock(i == 2 ? 'K' : 'P', 4, session, 100000 + i * 40000));
    QCOMPARE(es.GetFifo()->FifoDepth(), 5);

    // The block at maximum depth (160 ms) is due in 160 ms: not late; the block is queued
    // (the queue is woken so that the full queue takes it at once).
    es.GetFifo()->WakeUp(0);
    QCOMPARE(es.SendData(MakeBlock('P', 4, session, 300000)), int(ES_OUT_QUEUED));
    QCOMPARE(es.GetFifo()->FifoDepth(), 6);

    // Ten seconds later everything queued is late: dropped up to the key frame.
    g_now += 10000;
    QCOMPARE(es.SendData(MakeBlock('P', 4, session, 340000)), int(ES_OUT_QUEUED));
    QCOMPARE(es.GetFifo()->FifoDepth(), 5);
    clock->SetNowSource(nullptr);
}

void tst_ESOut::noDecoderDeletesBlock()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    ESOut unknown(&info, false);
    QCOMPARE(unknown.SendData(MakeBlock('P', 4, 1)), int(ES_OUT_NO_DECODER));
    QVERIFY(unknown.GetFifo());
    QCOMPARE(unknown.GetFifo()->FifoDepth(), 0);

    ESOut unsupported(&info, false);
    ESFormat format = H264();
    format.codec = VTRY_FOURCC('z', 'z', 'z', 'z');
    QCOMPARE(unsupported.CreateDecoder(format), int(ES_OUT_NO_DECODER));
    QCOMPARE(unsupported.SendData(MakeBlock('P', 4, 1)), int(ES_OUT_NO_DECODER));
}

void tst_ESOut::secondCreateRestartsDecoder()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    ESOut es(&info, false);
    QCOMPARE(es.CreateDecoder(H264()), 0);
    ThreadModuleBase *decoder = es.GetDecoder();
    QVERIFY(decoder);
    QCOMPARE(es.CreateDecoder(H264()), 0);
    QCOMPARE(es.GetDecoder(), decoder);
    QVERIFY(decoder->GetThread()->isRunning());
}

void tst_ESOut::formatCopiesExtraData()
{
    ESFormat a = H264();
    const unsigned char extra[] = {1, 2, 3, 4};
    a.SetExtra(extra, 4);
    ESFormat b(a);
    ESFormat c;
    c = a;
    QVERIFY(b.extra != a.extra);
    QVERIFY(c.extra != a.extra);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(b.extra), b.extraSize), QByteArray("\1\2\3\4", 4));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(c.extra), c.extraSize), QByteArray("\1\2\3\4", 4));
    a.Init(ES_KIND_AUDIO);
    QCOMPARE(a.extraSize, 0);
    QVERIFY(!a.extra);
    QCOMPARE(int(a.packetized), 1);
    QCOMPARE(a.kind, int(ES_KIND_AUDIO));
}

QTEST_GUILESS_MAIN(tst_ESOut)
#include "tst_ESOut.moc"
