/*
 * Turns microphone PCM into mu-law and passes it to an upload worker. OpenCamMicOut and
 * StartRecAudioPattern differ only in the path they get from UploadPath; OpenUpload then replaces
 * any running worker with a new one. WriteData joins cut frames, resamples if the constructor
 * found that the microphone's format differs from the upload's, encodes, and pushes to the worker
 * if there is one. The worker is not owned in the usual way: StopWorker lets go of it and it
 * deletes itself.
 */
#include "media/audio/AudioDispatcherHttp.h"

#include <QUrlQuery>

#include "core/JournalSender.h"
#include "media/MediaUtils.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioResampler.h"
#include "media/audio/AudioUploadWorker.h"
#include "media/audio/MulawEncoder.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/SpeakerUtils.h"

namespace AudioDispatcherHttp_ {

constexpr int kCamDeviceType = 1;
constexpr int kSpeakerDeviceType = 512;

// The redirect entry of a central-management host: "/webapi/", 55 underscores, "entry.cgi".
QByteArray RedirectEntry()
{
    return QByteArray("/webapi/") + QByteArray(55, '_') + "entry.cgi";
}

// The low 32 bits of the clock in milliseconds, as a signed value.
int ClockKey()
{
    // The value wraps about every 49.7 days (2^32 ms) and is negative for half of that time; low
    // bits of 0xFFFFFFFF give -1.
    return static_cast<int>(
        static_cast<quint32>(static_cast<quint64>(UTIL_GetCurrentTimeMS()) & 0xFFFFFFFFu));
}

}  // namespace AudioDispatcherHttp_

AudioDispatcherHttp::AudioDispatcherHttp(const sMediaInfo &media, QObject *parent)
    : QObject(parent), m_msgQueueKey(AudioDispatcherHttp_::ClockKey()), m_media(media)
{
    AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    const PcmFormat mic = device ? device->GetAiPcmFormat() : PcmFormat();
    // Bytes of one frame of 16-bit samples: 2 for mono, 4 for stereo. The minimum of one channel
    // keeps the remainder in WriteData from dividing by zero.
    m_frameBytes = qMax(1, mic.channelCount) * 2;
    // A difference in either rate or channels needs the resampler: an 8000 Hz mono microphone has
    // the right rate but still has to become stereo.
    if (mic.sampleRate != kUploadRate || mic.channelCount != kUploadChannels) {
        m_resampler.reset(new AudioResampler);
        m_resampler->Init(mic.sampleRate, mic.channelCount, kUploadRate, kUploadChannels);
    }
}

AudioDispatcherHttp::~AudioDispatcherHttp()
{
    Close();
    delete[] m_buffer;
}

QByteArray AudioDispatcherHttp::UploadPath(const sMediaInfo &media, int msgQueueKey, bool liveview,
                                           long long time)
{
    using namespace AudioDispatcherHttp_;
    int crvId = media.serverId;
    int devId = media.cameraId;
    int devType = kCamDeviceType;
    // The speaker brings its own server id along with its device id, so the choice between the
    // direct and the redirect form below follows the speaker's server, not the camera's. A pattern
    // recording never takes this branch.
    if (liveview && SpeakerUtils::IsPlayAudioOutFromSpeaker(media)) {
        crvId = media.lvInfo.speakerServerId;
        devId = media.lvInfo.speakerIdOnRec;
        devType = kSpeakerDeviceType;
    }
    const QByteArray key = QByteArray::number(msgQueueKey);
    if (crvId == 0) {
        if (liveview) {
            return "/webapi/entry.cgi?api=BORV.Vantory.AudioOut&version=2&method=SetupChannel&devId=" +
                   QByteArray::number(devId) + "&devType=" + QByteArray::number(devType) +
                   "&msgQueueKey=" + key + "&isLiveview=true";
        }
        return "/webapi/entry.cgi?api=BORV.Vantory.AudioPattern&version=1&method=SetupRecChannel&time=" +
               QByteArray::number(time);
    }
    // Only numbers and fixed names go into the inner call; the query encoding keeps its braces
    // and quotes from reading as URL syntax.
    const QByteArray inner =
        liveview ? "{\"api\":\"BORV.Vantory.AudioOut\",\"version\":2,\"method\":\"SetupChannel\",\"devId\":" +
                       QByteArray::number(devId) + ",\"devType\":" + QByteArray::number(devType) +
                       ",\"msgQueueKey\":\"" + key + "\",\"isLiveview\":\"true\"}"
                 : "{\"api\":\"BORV.Vantory.AudioPattern\",\"version\":1,\"method\":\"SetupRecChannel\","
                   "\"time\":" +
                       QByteArray::number(time) + "}";
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("BORV.Vantory.CMS"));
    query.addQueryItem(QStringLiteral("method"), QStringLiteral("RedirectUpload"));
    query.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("crvId"), QString::number(crvId));
    query.addQueryItem(QStringLiteral("isUpload"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("webAPI"), QString::fromLatin1(inner));
    // Full encoding leaves only ASCII (a brace becomes %7B), so the conversion to Latin-1 loses
    // nothing.
    return RedirectEntry() + "?" + query.toString(QUrl::FullyEncoded).toLatin1();
}

int AudioDispatcherHttp::OpenCamMicOut()
{
    // The talk channel's path has no time in it, so the -1 is never sent.
    return OpenUpload(UploadPath(m_media, m_msgQueueKey, true, -1));
}

int AudioDispatcherHttp::StartRecAudioPattern(long long time)
{
    return OpenUpload(UploadPath(m_media, m_msgQueueKey, false, time));
}

int AudioDispatcherHttp::OpenUpload(const QByteArray &path)
{
    StopWorker();
    AudioUploadWorker::Target target;
    target.host = m_media.serverAddress.toUtf8().toStdString();
    target.port = m_media.serverPort;
    target.path = path.toStdString();
    target.secure = m_media.useTls;
    target.cookie = GetCookie(0).toUtf8().toStdString();
    m_worker = new AudioUploadWorker(target);
    // The worker may outlive this sink by a connect attempt; it deletes itself when it ends.
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    // Connected before the thread starts, so that an early status is not missed.
    connect(m_worker, &AudioUploadWorker::SigUploadStatus, this, &AudioDispatcherHttp::SigUploadStatus);
    m_worker->Start(QStringLiteral("AudioUploadThread"), QThread::NormalPriority);
    return 0;
}

void AudioDispatcherHttp::StopWorker()
{
    if (!m_worker)
        return;
    // Cuts only the connections to this sink, so an old worker that is still winding down does not
    // report into the next upload. Its own finished connection stays, and that is what deletes it;
    // deleting it here as well would free it twice.
    disconnect(m_worker, nullptr, this, nullptr);
    m_worker->Stop();
    m_worker = nullptr;
}

void AudioDispatcherHttp::Close()
{
    StopWorker();
    // A leftover piece of a frame must not be joined to the sound of a later upload, which would
    // shift every sample after it.
    m_partial.clear();
}

void AudioDispatcherHttp::WriteData(QByteArray pcm)
{
    // Whole sample frames only: a frame cut between two chunks is joined again.
    if (!m_partial.isEmpty()) {
        pcm.prepend(m_partial);
        m_partial.clear();
    }
    // With 2-byte frames, a chunk of 321 bytes gives 320 to encode now and 1 kept for the front of
    // the next chunk.
    const int whole = pcm.size() - pcm.size() % m_frameBytes;
    if (whole < pcm.size()) {
        m_partial = pcm.mid(whole);
        pcm.truncate(whole);
    }
    // Taken only after the joining and cutting above, since both can move the array's data.
    const unsigned char *samples = reinterpret_cast<const unsigned char *>(pcm.constData());
    unsigned int bytes = static_cast<unsigned int>(pcm.size());
    if (m_resampler) {
        // The buffer and its size are passed by address and kept between chunks, so samples may be
        // pointed at the buffer only after the call.
        bytes = m_resampler->DoResample(samples, bytes, &m_buffer, &m_bufferSize);
        samples = m_buffer;
    }
    if (bytes == 0)
        return;
    // Each 16-bit sample becomes one byte. 20 ms of 8000 Hz mono is 320 bytes, 640 once stereo, so
    // 320 samples and 320 mu-law bytes.
    const int count = static_cast<int>(bytes / 2);
    QByteArray ulaw(count, Qt::Uninitialized);
    const int level = MulawEncoder::EncodeChunk(reinterpret_cast<const int16_t *>(samples), count,
                                                reinterpret_cast<unsigned char *>(ulaw.data()));
    // The level is emitted even when no upload is running.
    emit SigAudioPulse(level);
    if (m_worker && count > 0)
        m_worker->Push(ulaw);
}
