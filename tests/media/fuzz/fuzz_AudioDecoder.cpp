// The audio decoder's input on arbitrary payload: a stream of one of the audio FourCCs the
// readers announce (AAC with or without a configuration, G.711, G.726, AMR, MPEG audio, PCM),
// with channels, rate, sample size and configuration bytes as a camera or file could state them,
// then blocks of chosen sizes decoded one after the other; every PCM block it queues for the
// speaker is taken and read whole. The speaker is a recording stand-in (no sound device).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "RecordingAudioDevice.h"
#include "common/FuzzSupport.h"
#include "media/AudioOutBase.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/GlobalInfoBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/DecoderAudioFFMpeg.h"

namespace {

const char *const kFourccs[] = {"mp4a", "ulaw", "alaw", "g726", "samr", "sawb", "mpga", "s16l",
                                "twos", "araw", "a52 ", "spxr", "lpcm", "MPA "};

void TakePlayed(AudioOutBase *out)
{
    while (out && out->GetPlayCount() > 0) {
        Block *block = out->GetPlayBlock();
        if (!block)
            break;
        FuzzSupport::Require(block->size >= 0 && (block->size == 0 || block->buffer));
        volatile unsigned sum = 0;
        for (int i = 0; i < block->size; ++i)
            sum = sum + block->buffer[i];
        out->PutEmptyBlock(block);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::App();
        AudioDeviceBase::SetInstance(new RecordingAudioDevice());
        AudioMixerThread::CreateInstance();
        return true;
    }();
    (void)ready;
    FuzzedDataProvider input(data, size);
    const char *fourcc = input.PickValueInArray(kFourccs);
    ESFormat format;
    format.Init(ES_KIND_AUDIO);
    format.codec = VTRY_FOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3]);
    format.audio.channels = input.ConsumeIntegralInRange<quint8>(0, 9);
    const int rates[] = {0, 8000, 16000, 22050, 44100, 48000, 96000, 7, 2000000000};
    format.audio.rate = input.PickValueInArray(rates);
    format.audio.bitsPerSample = input.ConsumeIntegralInRange(0, 64);
    const std::vector<uint8_t> extra = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
    format.SetExtra(extra.data(), static_cast<int>(extra.size()));

    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_PLAYBACK);
    BlockFifo fifo;
    DecoderAudioFFMpeg decoder(&info);
    if (decoder.Open(format, &fifo) != DECODER_SUCCESS)
        return 0;
    decoder.SetFocus(true);
    qint64 pts = 1000000;
    for (int i = 0; i < 64 && input.remaining_bytes() > 0; ++i) {
        const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 2048));
        std::unique_ptr<Block> block(new Block(static_cast<int>(bytes.size()), bytes.data()));
        pts += input.ConsumeIntegralInRange<qint64>(-100000, 100000);
        block->pts = pts;
        block->pts_ms = pts / 1000;
        block->session_id = info.GetClock()->GetSessionId();
        decoder.DecodeAudio(block.get());
        FuzzSupport::Require(block->offset >= 0 && block->offset <= block->size);
        TakePlayed(decoder.GetAudioOut());
    }
    decoder.Close();
    return 0;
}
