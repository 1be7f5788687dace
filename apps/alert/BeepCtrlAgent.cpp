/*
 * Repeats an alarm sound through the audio mixer while an alert is active. The constructor reads
 * the output device's format and converts the built-in WAV to it once, so a beep merely hands over
 * ready bytes. Start and Stop switch m_blPlaying, and the single-shot timer's slot decides at each
 * tick whether to beep again, play one of the remaining beeps or give up the mixer focus.
 */
#include "apps/alert/BeepCtrlAgent.h"

#include <QFile>
#include <QtEndian>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "core/JournalSender.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/AudioResampler.h"

namespace BeepCtrlAgentFile {

const char kAlarmPath[] = ":/skin/Liveview/vtryalarm.wav";

struct WavPcm
{
    // 0 doubles as the sign that no usable sound was read; ConvertWav tests it before using the
    // rest.
    int channels = 0;
    int rate = 0;
    QByteArray samples;
};

// The "fmt " and "data" chunks of a RIFF WAVE file of 16-bit PCM; channels 0 when it is not one.
WavPcm ReadWav(const QByteArray &wav)
{
    WavPcm pcm;
    const auto *bytes = reinterpret_cast<const uchar *>(wav.constData());
    const qint64 size = wav.size();
    if (size < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") {
        return pcm;
    }
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int format = 0;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        const QByteArray id = wav.mid(static_cast<int>(pos), 4);
        // The 32-bit length is held in 64 bits, so the sums with it cannot overflow. A chunk that
        // claims more bytes than are left ends the reading.
        const qint64 length = qFromLittleEndian<quint32>(bytes + pos + 4);
        const qint64 body = pos + 8;
        if (length > size - body) {
            break;
        }
        if (id == "fmt " && length >= 16) {
            format = qFromLittleEndian<quint16>(bytes + body);
            channels = qFromLittleEndian<quint16>(bytes + body + 2);
            rate = static_cast<int>(qFromLittleEndian<quint32>(bytes + body + 4));
            bits = qFromLittleEndian<quint16>(bytes + body + 14);
        } else if (id == "data") {
            // The format must already be known here, so a "data" chunk that comes before "fmt "
            // yields no sound.
            if (format == 1 && bits == 16 && channels > 0 && channels <= 8 && rate > 0) {
                const qint64 frame = 2 * channels;
                pcm.channels = channels;
                pcm.rate = rate;
                // An incomplete last frame is cut off: for stereo a frame has 4 bytes, so 10 bytes
                // become 10 / 4 * 4 = 8.
                pcm.samples = wav.mid(static_cast<int>(body), static_cast<int>(length / frame * frame));
            }
            return pcm;
        }
        // Chunks are padded to an even length.
        pos = body + length + (length & 1);
    }
    return pcm;
}

// FFmpeg's interleaved sample format of a PCM format; AV_SAMPLE_FMT_NONE when there is none.
int SampleFormatOf(const PcmFormat &format)
{
    if (format.isFloat) {
        return format.sampleSize == 32   ? AV_SAMPLE_FMT_FLT
               : format.sampleSize == 64 ? AV_SAMPLE_FMT_DBL
                                         : AV_SAMPLE_FMT_NONE;
    }
    // 8 bits are accepted unsigned and 16 or 32 bits signed, as FFmpeg's formats have them; 24
    // bits, for example, end at AV_SAMPLE_FMT_NONE.
    if (format.sampleSize == 8 && !format.isSigned) {
        return AV_SAMPLE_FMT_U8;
    }
    if (format.isSigned && format.sampleSize == 16) {
        return AV_SAMPLE_FMT_S16;
    }
    if (format.isSigned && format.sampleSize == 32) {
        return AV_SAMPLE_FMT_S32;
    }
    return AV_SAMPLE_FMT_NONE;
}

}  // namespace BeepCtrlAgentFile

QByteArray BeepCtrlAgent::ConvertWav(const QByteArray &wav, const PcmFormat &format)
{
    using namespace BeepCtrlAgentFile;
    const WavPcm pcm = ReadWav(wav);
    const int target = SampleFormatOf(format);
    if (pcm.channels == 0 || target == AV_SAMPLE_FMT_NONE || format.channelCount <= 0 ||
        format.sampleRate <= 0) {
        return QByteArray();
    }
    // Samples that already fit the device are returned as they are, without setting up a
    // resampler.
    if (target == AV_SAMPLE_FMT_S16 && pcm.channels == format.channelCount && pcm.rate == format.sampleRate) {
        return pcm.samples;
    }
    AudioResampler resampler;
    if (!resampler.Init(pcm.rate, pcm.channels, format.sampleRate, format.channelCount,
                        AudioResampler::kFormatS16, target)) {
        return QByteArray();
    }
    unsigned char *out = nullptr;
    unsigned int capacity = 0;
    const unsigned int bytes =
        resampler.DoResample(reinterpret_cast<const unsigned char *>(pcm.samples.constData()),
                             static_cast<unsigned int>(pcm.samples.size()), &out, &capacity);
    // QByteArray copies the bytes, so the buffer received through out can be freed straight after.
    QByteArray converted(reinterpret_cast<const char *>(out), static_cast<int>(bytes));
    delete[] out;
    return converted;
}

BeepCtrlAgent::BeepCtrlAgent(QObject *parent) : QObject(parent)
{
    using namespace BeepCtrlAgentFile;
    // The format must be read before the conversion, and SetFocus later announces the same
    // m_format for these bytes.
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance()) {
        m_format = device->GetAoPcmFormat();
    }
    QFile file(QString::fromLatin1(kAlarmPath));
    if (file.open(QIODevice::ReadOnly)) {
        m_beep = ConvertWav(file.readAll(), m_format);
    }
    if (m_beep.isEmpty()) {
        VTRY_LOG(LOG_CATEG_AUDIOOUT, LOG_LEVEL_WARNING, "No alarm sound for %d Hz, %d channels, %d bits",
                 m_format.sampleRate, m_format.channelCount, m_format.sampleSize);
    }
    m_BeepTimer.setSingleShot(true);
    m_BeepTimer.setInterval(kBeepIntervalMs);
    connect(&m_BeepTimer, &QTimer::timeout, this, &BeepCtrlAgent::SlotPlayBeep);
}

BeepCtrlAgent::~BeepCtrlAgent()
{
    // The mixer knows this input by the object's address, so the focus is withdrawn before that
    // address becomes invalid.
    if (AudioMixerThread *mixer = AudioMixerThread::GetInstance()) {
        mixer->RemoveFocus(this, MIXER_INPUT_BEEP);
    }
}

void BeepCtrlAgent::Start()
{
    if (m_blPlaying) {
        return;
    }
    m_blPlaying = true;
    // A tail under way: its next tick goes on beeping.
    if (m_BeepTimer.isActive()) {
        return;
    }
    m_BeepTimer.start();
    WriteBeepToAudioMixer();
}

// The timer keeps running, because its next tick plays the tail or gives up the focus. After
// Stop(2), two ticks beep and the third removes the focus. A call while not playing is ignored, so
// a repeated Stop does not change the tail's length.
void BeepCtrlAgent::Stop(int nRemainBeeps)
{
    if (!m_blPlaying) {
        return;
    }
    m_blPlaying = false;
    m_remainBeeps = nRemainBeeps;
    if (AudioMixerThread *mixer = AudioMixerThread::GetInstance()) {
        mixer->RemoveFocus(this, MIXER_INPUT_BEEP);
    }
}

void BeepCtrlAgent::SlotPlayBeep()
{
    if (m_blPlaying) {
        m_BeepTimer.start();
        WriteBeepToAudioMixer();
    } else if (m_remainBeeps > 0) {
        // The timer is restarted even for the last beep, so that one more tick comes to release
        // the focus.
        m_BeepTimer.start();
        --m_remainBeeps;
        WriteBeepToAudioMixer();
    } else if (AudioMixerThread *mixer = AudioMixerThread::GetInstance()) {
        mixer->RemoveFocus(this, MIXER_INPUT_BEEP);
    }
}

void BeepCtrlAgent::WriteBeepToAudioMixer()
{
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    if (!mixer) {
        return;
    }
    // The focus is requested for each beep, since Stop has removed it before a tail begins.
    mixer->SetFocus(this, MIXER_INPUT_BEEP, m_format, m_volume);
    if (!m_beep.isEmpty()) {
        mixer->WriteData(this, MIXER_INPUT_BEEP, reinterpret_cast<const unsigned char *>(m_beep.constData()),
                         m_beep.size());
    }
}
