// The FFmpeg audio decoder: which codecs open (G.726 little-endian, AAC without configuration,
// refused formats), conversion to the speaker format (G.711 at 8 kHz to 48 kHz stereo, a
// stream already in that format passed through), every frame of a block queued, blocks
// dropped without the focus or from another session, and a block's bytes reaching the codec by
// reference (let go once decoded, outliving the block only while the codec holds them) or, where
// the block cannot share them, copied, to the same sound.
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/buffer.h>
}

#include "EsFileDemux.h"
#include "MediaFixtures.h"
#include "RecordingAudioDevice.h"
#include "media/AudioOutBase.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/ModuleFactory.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/DecoderAudioFFMpeg.h"

namespace tst_DecoderAudioFFMpeg_ {

// Runs compressed or raw audio through DecoderAudioFFMpeg without its thread: a test opens the
// decoder with a format, gives it the focus, hands blocks straight to DecodeAudio() and takes the
// resulting PCM off the output's play list with TakePlayed(). Input blocks are plain heap objects
// owned by the test, while output blocks belong to the output's pool and have to go back there. A
// block is decoded only with the focus set and the clock's session on it, so SetFocus(true) comes
// before the first block. Device and mixer are shared by all tests of the run.
ESFormat AudioFormat(const QByteArray &fourcc, int channels, int rate, int bits)
{
    ESFormat format;
    format.Init(ES_KIND_AUDIO);
    format.codec = VTRY_FOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3]);
    format.audio.channels = static_cast<quint8>(channels);
    format.audio.rate = rate;
    format.audio.bitsPerSample = bits;
    return format;
}

// The caller owns the result; the block comes from the heap and not from an output's pool. It
// carries the clock's present session, so it has to be made after any change of session. The time
// is given in microseconds and stored in milliseconds as well, cut to whole ones.
Block *MakeBlock(const QByteArray &data, GlobalInfoBase &info, qint64 ptsUs)
{
    Block *block = new Block(data.size(), reinterpret_cast<const unsigned char *>(data.constData()));
    block->pts = ptsUs;
    block->pts_ms = ptsUs / 1000;
    block->session_id = info.GetClock()->GetSessionId();
    return block;
}

// The PCM blocks the decoder queued on its output, taken off the play list.
QVector<QByteArray> TakePlayed(AudioOutBase *out, QVector<qint64> *pts = nullptr)
{
    QVector<QByteArray> played;
    while (out->GetPlayCount() > 0) {
        Block *block = out->GetPlayBlock();
        // GetPlayBlock() may hold a block back although the count is above zero, as it does during
        // a step; without this exit the loop would never end.
        if (!block)
            break;
        // Constructing the array from pointer and size makes a deep copy, so the sound stays valid
        // after the block is back in the pool. The time is likewise read before the block is
        // returned.
        played.append(QByteArray(reinterpret_cast<const char *>(block->buffer), block->size));
        if (pts)
            pts->append(block->pts);
        out->PutEmptyBlock(block);
    }
    return played;
}

}  // namespace tst_DecoderAudioFFMpeg_

using namespace tst_DecoderAudioFFMpeg_;

// The device and the mixer are set up once for the run and not per test. Each test therefore
// builds its own context, fifo and decoder, and these are gone before cleanupTestCase() frees the
// mixer.
class tst_DecoderAudioFFMpeg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void open_data();
    void open();
    void openNeedsClock();
    void factoryGivesDecoderAndOutput();
    void g711BecomesSpeakerFormat_data();
    void g711BecomesSpeakerFormat();
    void speakerFormatPassesThrough();
    void everyFrameOfBlockIsQueued();
    void blockReachesCodecByReference_data();
    void blockReachesCodecByReference();
    void withoutFocusBlocksAreDropped();
    void otherSessionIsDropped();
    void outlandishRatesAreDropped_data();
    void outlandishRatesAreDropped();

private:
    // Holds the audio clips made for the AAC tests; it is deleted with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Read for the speaker format that decoded sound is compared with; AudioDeviceBase holds the
    // instance, and it is not deleted here.
    RecordingAudioDevice *m_device = nullptr;
};

void tst_DecoderAudioFFMpeg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_device = new RecordingAudioDevice();
    // The device is in place before the mixer is created, and cleanupTestCase() takes them down
    // the other way round.
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
}

void tst_DecoderAudioFFMpeg::cleanupTestCase()
{
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
}

void tst_DecoderAudioFFMpeg::open_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("fourcc");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("g726LE");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("codecId");
    // A plain int, since the result column is declared as int and Qt Test insists on the exact
    // type; the enumerators in the other rows are cast for the same reason.
    const int ok = DECODER_SUCCESS;
    QTest::newRow("G.711 mu-law") << int(ES_KIND_AUDIO) << QByteArray("ulaw") << 1 << 8000 << 8
                                  << QByteArray() << false << ok << int(AV_CODEC_ID_PCM_MULAW);
    QTest::newRow("G.711 A-law") << int(ES_KIND_AUDIO) << QByteArray("alaw") << 1 << 8000 << 8 << QByteArray()
                                 << false << ok << int(AV_CODEC_ID_PCM_ALAW);
    QTest::newRow("G.726") << int(ES_KIND_AUDIO) << QByteArray("g726") << 1 << 8000 << 4 << QByteArray()
                           << false << ok << int(AV_CODEC_ID_ADPCM_G726);
    // Same stream format as the row above; the flag on the player's context, not anything in the
    // ESFormat, picks the other codec.
    QTest::newRow("G.726 little-endian") << int(ES_KIND_AUDIO) << QByteArray("g726") << 1 << 8000 << 4
                                         << QByteArray() << true << ok << int(AV_CODEC_ID_ADPCM_G726LE);
    // Channels, rate and bits are all zero: for AAC, Open() has to succeed before any of them is
    // known.
    QTest::newRow("AAC without configuration") << int(ES_KIND_AUDIO) << QByteArray("mp4a") << 0 << 0 << 0
                                               << QByteArray() << false << ok << int(AV_CODEC_ID_AAC);
    // AudioSpecificConfig: AAC LC, 48000 Hz, two channels.
    QTest::newRow("AAC with configuration")
        << int(ES_KIND_AUDIO) << QByteArray("mp4a") << 2 << 48000 << 16 << QByteArray::fromHex("1190")
        << false << ok << int(AV_CODEC_ID_AAC);
    // With no codec found the id stays 0, and so it does for the video format, which is refused
    // with a code of its own.
    QTest::newRow("unknown FourCC") << int(ES_KIND_AUDIO) << QByteArray("zzzz") << 1 << 8000 << 8
                                    << QByteArray() << false << int(DECODER_NO_CODEC) << 0;
    QTest::newRow("video format") << int(ES_KIND_VIDEO) << QByteArray("h264") << 0 << 0 << 0 << QByteArray()
                                  << false << int(DECODER_BAD_FORMAT) << 0;
    // The codec is found but cannot be opened with 0 bits per code. The id therefore remains set
    // although Open() failed, so GetCodecId() alone does not tell whether the decoder is usable.
    QTest::newRow("G.726 without code size")
        << int(ES_KIND_AUDIO) << QByteArray("g726") << 1 << 8000 << 0 << QByteArray() << false
        << int(DECODER_FAILED) << int(AV_CODEC_ID_ADPCM_G726);
}

void tst_DecoderAudioFFMpeg::open()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, fourcc);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(QByteArray, extra);
    QFETCH(bool, g726LE);
    QFETCH(int, result);
    QFETCH(int, codecId);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    // Has to be set before Open(), which is where the codec is chosen.
    info.SetG726LE(g726LE);
    ESFormat format = AudioFormat(fourcc, channels, rate, bits);
    // AudioFormat() makes audio formats only, so the kind is overwritten for the row that offers
    // video.
    format.kind = kind;
    format.SetExtra(reinterpret_cast<const unsigned char *>(extra.constData()), extra.size());
    // Declared before the decoder, which is given its address, so that it is destroyed after it;
    // the same goes for the context.
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(format, &fifo), result);
    QCOMPARE(decoder.GetCodecId(), codecId);
    QCOMPARE(decoder.IsReady(), result == DECODER_SUCCESS);
    // A failed Open() must not leave an audio output behind, whichever step failed.
    QCOMPARE(decoder.GetAudioOut() != nullptr, result == DECODER_SUCCESS);
}

void tst_DecoderAudioFFMpeg::openNeedsClock()
{
    DecoderAudioFFMpeg decoder(nullptr);
    BlockFifo fifo;
    // The format itself is one that opens in other tests, so the result is due to the absent
    // context alone.
    QCOMPARE(decoder.Open(AudioFormat("ulaw", 1, 8000, 8), &fifo), int(DECODER_NO_OBJECT));
}

void tst_DecoderAudioFFMpeg::factoryGivesDecoderAndOutput()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    BlockFifo fifo;
    // The factory returns a decoder that is already open and registered with the context; the
    // caller has to delete it.
    ThreadModuleBase *decoder = GetDecoderModule(AudioFormat("ulaw", 1, 8000, 8), &fifo, &info);
    QVERIFY(decoder);
    QVERIFY(dynamic_cast<DecoderAudioFFMpeg *>(decoder));
    QCOMPARE(info.GetModule(MOD_DECODER_AUDIO), static_cast<ModuleBase *>(decoder));
    ModuleBase *out = info.GetModule(MOD_AUDIO_OUT);
    QVERIFY(out);
    QCOMPARE(out->GetModuleName(), QStringLiteral("AudioOutMix"));
    QVERIFY(out->IsReady());
    // Deleting the decoder has to take the audio output along, since the test holds no other
    // handle to it: both registrations must be gone.
    delete decoder;
    QCOMPARE(info.GetModuleCnt(), 0);
    QVERIFY(!GetDecoderModule(AudioFormat("zzzz", 1, 8000, 8), &fifo, &info));
    // A refused format must not leave a half-built decoder or output registered, even though the
    // factory returned nothing that could be deleted.
    QCOMPARE(info.GetModuleCnt(), 0);
}

void tst_DecoderAudioFFMpeg::g711BecomesSpeakerFormat_data()
{
    QTest::addColumn<QByteArray>("fourcc");
    QTest::newRow("mu-law") << QByteArray("ulaw");
    QTest::newRow("A-law") << QByteArray("alaw");
}

void tst_DecoderAudioFFMpeg::g711BecomesSpeakerFormat()
{
    QFETCH(QByteArray, fourcc);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(AudioFormat(fourcc, 1, 8000, 8), &fifo), int(DECODER_SUCCESS));
    decoder.SetFocus(true);
    // 20 ms blocks of 160 samples: each becomes some 960 stereo frames at 48 kHz.
    qint64 total = 0;
    for (int i = 0; i < 10; ++i) {
        // Block times advance by 20000 microseconds, the length of 160 samples at 8 kHz.
        std::unique_ptr<Block> block(MakeBlock(QByteArray(160, '\x55'), info, 1000000 + i * 20000));
        QVERIFY(decoder.DecodeAudio(block.get()));
        // The decoder moves `offset` along as it consumes the block; reaching `size` means that no
        // byte was left undecoded.
        QCOMPARE(block->offset, block->size);
        const QVector<QByteArray> played = TakePlayed(decoder.GetAudioOut());
        QCOMPARE(played.size(), 1);
        // A stereo frame of 16-bit samples has 4 bytes, and a block must not end inside one.
        QCOMPARE(played[0].size() % 4, 0);
        QVERIFY(played[0].size() <= 3840);
        // The upper bound is 960 * 4 = 3840 bytes. The converter may hold back up to 200 frames,
        // which is 800 bytes, so at least 3040 must arrive.
        QVERIFY(played[0].size() >= 3840 - 200 * 4);
        total += played[0].size();
    }
    QVERIFY(decoder.HasResampler());
    QVERIFY(decoder.GetPcmFormat() == m_device->GetAoPcmFormat());
    // Behind only by the converter's delay.
    QVERIFY2(total >= 10 * 3840 - 200 * 4, qPrintable(QString::number(total)));
}

void tst_DecoderAudioFFMpeg::speakerFormatPassesThrough()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(AudioFormat("s16l", 2, 48000, 16), &fifo), int(DECODER_SUCCESS));
    decoder.SetFocus(true);
    QByteArray pcm(3840, '\0');
    // Neighbouring bytes differ by 7, so swapped bytes, a shift or a changed volume would show in
    // the comparison.
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<char>(i * 7);
    std::unique_ptr<Block> block(MakeBlock(pcm, info, 1000000));
    QVERIFY(decoder.DecodeAudio(block.get()));
    // Checked after decoding, since a converter would be created for the frames and not by Open().
    QVERIFY(!decoder.HasResampler());
    const QVector<QByteArray> played = TakePlayed(decoder.GetAudioOut());
    QCOMPARE(played.size(), 1);
    QCOMPARE(played[0], pcm);
}

void tst_DecoderAudioFFMpeg::everyFrameOfBlockIsQueued()
{
    MediaFixtures::AudioClipRecipe recipe;
    recipe.codec = QStringLiteral("aac_adts");
    recipe.rate = 48000;
    recipe.channels = 2;
    const QString clip = MediaFixtures::MakeAudioClip(m_dir.path(), recipe);
    QVERIFY2(!clip.isEmpty(), qPrintable(MediaFixtures::LastError()));
    std::vector<EsFileDemux::Packet> packets;
    ESFormat format;
    qint64 duration = 0;
    QVERIFY(EsFileDemux::LoadAudioClip(clip, packets, format, duration));
    // Ensures that the packets taken by index further down exist.
    QVERIFY(packets.size() > 10);
    // The configuration travels in the ADTS header of each frame, so the format has no extra data
    // and the decoder must do without.
    QCOMPARE(format.extraSize, 0);

    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(format, &fifo), int(DECODER_SUCCESS));
    decoder.SetFocus(true);
    // Three ADTS frames in one block.
    const QByteArray three = packets[5].data + packets[6].data + packets[7].data;
    // One time is given for all three frames, and the later ones are counted from it. A frame
    // lasts 1024 / 48000 s, or 21333.33 microseconds, which gives 2021333 and then 2042666 after
    // the fraction is cut.
    std::unique_ptr<Block> block(MakeBlock(three, info, 2000000));
    QVERIFY(decoder.DecodeAudio(block.get()));
    QVector<qint64> pts;
    const QVector<QByteArray> played = TakePlayed(decoder.GetAudioOut(), &pts);
    QCOMPARE(played.size(), 3);
    for (const QByteArray &pcm : played)
        QCOMPARE(pcm.size(), 1024 * 4);
    // Each frame carries its own time: 1024 samples at 48 kHz apart.
    QCOMPARE(pts, (QVector<qint64>{2000000, 2021333, 2042666}));
}

void tst_DecoderAudioFFMpeg::blockReachesCodecByReference_data()
{
    // Both rows must give the same sound; they differ only in whether the block's memory can be
    // lent to the codec.
    QTest::addColumn<bool>("shareable");
    QTest::newRow("shared with the codec") << true;
    QTest::newRow("copied: no room left for the padding") << false;
}

void tst_DecoderAudioFFMpeg::blockReachesCodecByReference()
{
    QFETCH(bool, shareable);
    MediaFixtures::AudioClipRecipe recipe;
    recipe.codec = QStringLiteral("aac_adts");
    recipe.rate = 48000;
    recipe.channels = 2;
    const QString clip = MediaFixtures::MakeAudioClip(m_dir.path(), recipe);
    QVERIFY2(!clip.isEmpty(), qPrintable(MediaFixtures::LastError()));
    std::vector<EsFileDemux::Packet> packets;
    ESFormat format;
    qint64 duration = 0;
    QVERIFY(EsFileDemux::LoadAudioClip(clip, packets, format, duration));
    // Both loops below read the first 12 packets.
    QVERIFY(packets.size() > 12);

    // What a decoder given plain copies of the same frames plays.
    QVector<QByteArray> expected;
    {
        GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
        BlockFifo fifo;
        DecoderAudioFFMpeg decoder(&info);
        QCOMPARE(decoder.Open(format, &fifo), int(DECODER_SUCCESS));
        decoder.SetFocus(true);
        // Blocks are decoded one at a time and the output is emptied after each, so its pool
        // cannot run dry. The result of DecodeAudio() is not checked, because the list of sounds
        // is what counts.
        for (int i = 0; i < 12; ++i) {
            std::unique_ptr<Block> block(MakeBlock(packets[size_t(i)].data, info, 1000000 + i * 21333));
            decoder.DecodeAudio(block.get());
            expected += TakePlayed(decoder.GetAudioOut());
        }
    }
    // Keeps the final comparison meaningful: two empty lists would be equal as well.
    QVERIFY(expected.size() >= 10);

    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(format, &fifo), int(DECODER_SUCCESS));
    decoder.SetFocus(true);
    QVector<QByteArray> played;
    for (int i = 0; i < 12; ++i) {
        const QByteArray &bytes = packets[size_t(i)].data;
        // A bare pointer, because the block has to be deleted at a chosen point inside the loop.
        auto *block = MakeBlock(bytes, info, 1000000 + i * 21333);
        if (!shareable) {
            // The same bytes 8 later in the allocation, into the room kept for the padding.
            block->buffer = block->storage + 8;
            // Copied from the packet and not from the block's old position, so source and target
            // do not overlap. FFmpeg wants padding behind a packet's data, and the shift eats into
            // it, which is why the block has no storage to share.
            memcpy(block->buffer, bytes.constData(), size_t(bytes.size()));
            QVERIFY(!block->SharedStorage());
        }
        decoder.DecodeAudio(block);
        if (shareable) {
            // The reference stays the block's: the test reads its count and does not release it.
            AVBufferRef *shared = block->SharedStorage();
            QVERIFY(shared);
            // The codec let go of the packet once it was decoded: the block's is the only
            // reference left.
            QCOMPARE(av_buffer_get_ref_count(shared), 1);
        }
        // Gone before the next block comes: a codec still reading its bytes would read freed
        // memory (the sanitiser's build says so).
        delete block;
        // Works after the input block is gone, since the PCM lies in blocks of the output's own.
        played += TakePlayed(decoder.GetAudioOut());
    }
    QCOMPARE(played, expected);
}

void tst_DecoderAudioFFMpeg::withoutFocusBlocksAreDropped()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(AudioFormat("ulaw", 1, 8000, 8), &fifo), int(DECODER_SUCCESS));
    // Owned by the decoder; fetched once and used for the state before and after the focus is
    // lost.
    AudioOutBase *out = decoder.GetAudioOut();
    decoder.SetFocus(true);
    std::unique_ptr<Block> first(MakeBlock(QByteArray(160, '\x55'), info, 1000000));
    QVERIFY(decoder.DecodeAudio(first.get()));
    // One block is left waiting on purpose, so that there is something to flush when the focus
    // goes.
    QCOMPARE(out->GetPlayCount(), 1);
    decoder.SetFocus(false);
    std::unique_ptr<Block> second(MakeBlock(QByteArray(160, '\x55'), info, 1020000));
    QVERIFY(!decoder.DecodeAudio(second.get()));
    // Not decoded, and what the output held is flushed.
    QCOMPARE(second->offset, 0);
    QCOMPARE(out->GetPlayCount(), 0);
    // A full pool shows that the flushed block was returned and not merely taken off the play
    // list.
    QCOMPARE(out->GetEmptyCount(), AudioOutBase::kBlockCount);
}

void tst_DecoderAudioFFMpeg::otherSessionIsDropped()
{
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    QCOMPARE(decoder.Open(AudioFormat("ulaw", 1, 8000, 8), &fifo), int(DECODER_SUCCESS));
    decoder.SetFocus(true);
    std::unique_ptr<Block> block(MakeBlock(QByteArray(160, '\x55'), info, 1000000));
    // The decoder has the focus and the block is otherwise like those that decode, so the session
    // is the one cause for the refusal.
    block->session_id += 1;
    QVERIFY(!decoder.DecodeAudio(block.get()));
    QCOMPARE(decoder.GetAudioOut()->GetPlayCount(), 0);
}

// A stream stating a sample rate no real one has: its frames are dropped undecoded into
// sound, rather than converted through filters of gigabytes or multiplied thousands of times.
void tst_DecoderAudioFFMpeg::outlandishRatesAreDropped_data()
{
    QTest::addColumn<int>("rate");
    // Still fits a 32-bit int, whose largest value is 2147483647.
    QTest::newRow("2,000,000,000 Hz") << 2000000000;
    QTest::newRow("7 Hz") << 7;
}

void tst_DecoderAudioFFMpeg::outlandishRatesAreDropped()
{
    QFETCH(int, rate);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    // Opening succeeds even at these rates; the refusal comes with the frames, in DecodeAudio().
    QCOMPARE(decoder.Open(AudioFormat("ulaw", 1, rate, 8), &fifo), int(DECODER_SUCCESS));
    decoder.SetFocus(true);
    // Repeated to show that the refusal holds for later blocks too and not just for the first.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<Block> block(MakeBlock(QByteArray(160, '\x55'), info, 1000000 + i * 20000));
        QVERIFY(!decoder.DecodeAudio(block.get()));
    }
    QVERIFY(TakePlayed(decoder.GetAudioOut()).isEmpty());
    // No converter may have been created along the way, as building one for such a rate is the
    // cost to be avoided.
    QVERIFY(!decoder.HasResampler());
}

// Runs under a QCoreApplication without a display; the blocks are decoded in the test's own
// thread.
QTEST_GUILESS_MAIN(tst_DecoderAudioFFMpeg)
#include "tst_DecoderAudioFFMpeg.moc"
