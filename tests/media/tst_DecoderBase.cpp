// The decoders' seek filter: blocks from before a seek are refused until the first block of a
// new session at (or, in reverse play, before) the target less 200 ms.
#include <QtTest>

#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/DecoderAudioBase.h"
#include "media/DecoderVideoFFMpeg.h"
#include "media/GlobalInfoBase.h"

namespace tst_DecoderBase_ {

// An audio decoder that records the blocks it is given.
class RecordingAudioDecoder : public DecoderAudioBase
{
public:
    explicit RecordingAudioDecoder(GlobalInfoBase *info) : DecoderAudioBase("RecordingAudioDecoder", info)
    {
        RegModule();
    }
    ~RecordingAudioDecoder() override
    {
        m_worker.Destroy();
        UnregModule();
    }
    int Open(const ESFormat &, BlockFifo *fifo) override
    {
        m_fifo = fifo;
        SetModReady();
        return DECODER_SUCCESS;
    }
    int Close() override { return DECODER_SUCCESS; }
    bool DecodeAudio(Block *block) override
    {
        std::lock_guard<std::mutex> locker(lock);
        decoded.append(block->pts);
        block->offset = block->size;
        return true;
    }
    QVector<qint64> Decoded()
    {
        std::lock_guard<std::mutex> locker(lock);
        return decoded;
    }
    std::mutex lock;
    QVector<qint64> decoded;
};

Block *AudioBlock(qint64 pts)
{
    Block *block = new Block(8);
    block->pts = pts;
    return block;
}

}  // namespace tst_DecoderBase_

using namespace tst_DecoderBase_;

class tst_DecoderBase : public QObject
{
    Q_OBJECT
private slots:
    void seekFilter_data();
    void seekFilter();
    void noSeekPassesEverything();
    void audioDecoderDrainsQueueBeforeEnd();
    void liveAudioFullQueueIsEmptied();
};

void tst_DecoderBase::seekFilter_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("sessions");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<bool>>("valid");
    // Session 1 played before the seek to 60000 ms.
    QTest::newRow("forward") << false << QList<int>{1, 2, 2, 2} << QList<int>{70000, 59799, 59800, 100}
                             << QList<bool>{false, false, true, true};
    QTest::newRow("forward old session at target")
        << false << QList<int>{1, 1, 3} << QList<int>{60000, 61000, 60000} << QList<bool>{false, false, true};
    QTest::newRow("reverse") << true << QList<int>{2, 2, 2} << QList<int>{60201, 60200, 90000}
                             << QList<bool>{false, true, true};
}

void tst_DecoderBase::seekFilter()
{
    QFETCH(bool, reverse);
    QFETCH(QList<int>, sessions);
    QFETCH(QList<int>, times);
    QFETCH(QList<bool>, valid);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    info.GetClock()->SetReverse(reverse);
    DecoderVideoFFMpeg decoder(&info);
    QVERIFY(decoder.CheckPtsValid(1, 1000));
    QCOMPARE(decoder.GetLastSessionId(), 1);
    decoder.SeekTimeMS(60000);
    for (int i = 0; i < sessions.size(); ++i)
        QCOMPARE(decoder.CheckPtsValid(sessions[i], times[i]), valid[i]);
}

void tst_DecoderBase::noSeekPassesEverything()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    DecoderVideoFFMpeg decoder(&info);
    Block block(4);
    block.session_id = 3;
    block.pts = 5000000;
    QVERIFY(decoder.CheckBlockPtsValid(&block));
    QCOMPARE(decoder.GetLastSessionId(), 3);
    // The block time is its presentation time, or its decoding time without one.
    decoder.SeekTimeMS(4000);
    block.session_id = 4;
    block.pts = 0;
    block.dts = 3700000;
    QVERIFY(!decoder.CheckBlockPtsValid(&block));
    block.dts = 3800000;
    QVERIFY(decoder.CheckBlockPtsValid(&block));
}

void tst_DecoderBase::audioDecoderDrainsQueueBeforeEnd()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    RecordingAudioDecoder decoder(&info);
    QCOMPARE(decoder.Open(ESFormat(), &fifo), int(DECODER_SUCCESS));
    for (qint64 pts : {1000, 2000, 3000})
        fifo.Put(AudioBlock(pts));
    // The stream ends: the queue is told so and the decoder asked to finish before it runs.
    fifo.WakeUp(BLOCK_FIFO_ENDING);
    decoder.DestroyWhenDone();
    QCOMPARE(decoder.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    QTRY_VERIFY(decoder.GetThread()->IsReadyDestroy());
    QCOMPARE(decoder.Decoded(), (QVector<qint64>{1000, 2000, 3000}));
    QCOMPARE(decoder.GetResult(), int(DECODER_ENDED));
}

void tst_DecoderBase::liveAudioFullQueueIsEmptied()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    BlockFifo fifo;
    fifo.SetDepth(1, 5);
    RecordingAudioDecoder decoder(&info);
    QCOMPARE(decoder.Open(ESFormat(), &fifo), int(DECODER_SUCCESS));
    for (int i = 0; i < 4; ++i)
        fifo.Put(AudioBlock(1000 * (i + 1)));
    QVERIFY(fifo.IsFull());
    QCOMPARE(decoder.ThreadStart(), int(MODULE_THREAD_SUCCESS));
    // Live audio that fell behind is thrown away whole.
    QTRY_COMPARE(fifo.FifoDepth(), 0);
    fifo.WakeUp(BLOCK_FIFO_ENDING);
    decoder.DestroyWhenDone();
    QTRY_VERIFY(decoder.GetThread()->IsReadyDestroy());
    QVERIFY(decoder.Decoded().isEmpty());
}

QTEST_GUILESS_MAIN(tst_DecoderBase)
#include "tst_DecoderBase.moc"
