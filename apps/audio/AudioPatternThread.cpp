#include "apps/audio/AudioPatternThread.h"

#include <QUrl>
#include <QWidget>
#include <json/json.h>
#include <vector>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "media/audio/MulawPartDecoder.h"
#include "media/net/MultipartFetch.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace AudioPatternThreadFile {

const char kEntry[] = "/webapi/_______________________________________________________entry.cgi";
constexpr int kTypeBufferSize = 256;
// How often the end of a stream looks whether the mixer has played the rest.
constexpr unsigned long kDrainPollMs = 20;

QByteArray Encode(const QByteArray &text)
{
    return QUrl::toPercentEncoding(QString::fromUtf8(text));
}

}  // namespace AudioPatternThreadFile

std::mutex AudioPatternThread::s_instanceLock;
std::atomic<AudioPatternThread *> AudioPatternThread::s_instance{nullptr};

void AudioPatternThread::CreateInstance()
{
    if (s_instance.load()) {
        return;
    }
    std::lock_guard<std::mutex> locker(s_instanceLock);
    if (!s_instance.load()) {
        s_instance = new AudioPatternThread();
    }
}

AudioPatternThread *AudioPatternThread::GetInstance()
{
    return s_instance.load();
}

void AudioPatternThread::FreeInstance()
{
    if (!s_instance.load()) {
        return;
    }
    std::lock_guard<std::mutex> locker(s_instanceLock);
    delete s_instance.exchange(nullptr);
}

AudioPatternThread::AudioPatternThread() : BaseThread(nullptr)
{
    m_stopTimer.setSingleShot(true);
    connect(&m_stopTimer, &QTimer::timeout, this, &AudioPatternThread::SlotStop);
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance()) {
        m_outFormat = device->GetAoPcmFormat();
    }
}

AudioPatternThread::~AudioPatternThread()
{
    SlotStop();
    BaseThread::Destroy();
}

QByteArray AudioPatternThread::BuildRequestPath(const AudioPatternInfo &pattern)
{
    const QByteArray fileName = pattern.fileName.toUtf8();
    const int isDefault = pattern.isDefault ? 1 : 0;
    if (pattern.serverId <= 0) {
        return QByteArray(AudioPatternThreadFile::kEntry) +
               "?api=BORV.Vantory.AudioPattern&version=1&method=PlayPattern&fileName=" +
               AudioPatternThreadFile::Encode('"' + fileName + '"') + "&isDefault=" + QByteArray::number(isDefault) +
               "&id=" + QByteArray::number(pattern.id);
    }
    // Built as JSON, so that quotes and backslashes in a file name stay inside its string.
    Json::Value call(Json::objectValue);
    call["api"] = "BORV.Vantory.AudioPattern";
    call["version"] = 1;
    call["method"] = "PlayPattern";
    call["fileName"] = fileName.toStdString();
    call["isDefault"] = isDefault;
    call["id"] = pattern.id;
    const QByteArray inner = QByteArray::fromStdString(VTRYJson::Write(call, true));
    return QByteArray(AudioPatternThreadFile::kEntry) + "?api=BORV.Vantory.CMS&method=Redirect&version=1&crvId=" +
           QByteArray::number(pattern.serverId) + "&isMFStream=true&webAPI=" + AudioPatternThreadFile::Encode(inner);
}

void AudioPatternThread::SetPatternInfo(QWidget *requester, const AudioPatternInfo &pattern)
{
    if (!requester) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Widget for playing audio pattern is nullptr");
        return;
    }
    if (m_requester) {
        disconnect(m_requester, nullptr, this, nullptr);
    }
    if (m_requesterWindow) {
        disconnect(m_requesterWindow, nullptr, this, nullptr);
    }
    m_pattern = pattern;
    m_stopTimer.setInterval(qMax(0, pattern.length) * m_msPerSecond);
    m_requester = requester;
    BorvBaseWindow *window = GetBaseWindow(requester);
    m_requesterWindow = window;
    connect(requester, &QObject::destroyed, this, &AudioPatternThread::SlotStop);
    if (window) {
        connect(window, &BorvBaseWindow::SigClose, this, &AudioPatternThread::SlotStop);
    }
}

void AudioPatternThread::Start()
{
    if (isRunning()) {
        BaseThread::Start(QStringLiteral("AudioPatternThread"), QThread::LowPriority);
        return;
    }
    // A new playback: its notices carry a generation of their own, so that a notice of the
    // playback before (queued, not yet delivered) cannot stop this one or start its timer.
    const unsigned generation = ++m_generation;
    m_stop = false;
    m_playing = m_pattern;
    m_target = AudioStreamTarget::Capture();
    SetEndNotice([this, generation] {
        QMetaObject::invokeMethod(this, [this, generation] { OnFinished(generation); }, Qt::QueuedConnection);
    });
    BaseThread::Start(QStringLiteral("AudioPatternThread"), QThread::LowPriority);
}

void AudioPatternThread::Stop(QWidget *requester)
{
    if (requester && requester != m_requester) {
        return;
    }
    SlotStop();
}

void AudioPatternThread::SlotStop()
{
    PreDestroy();
    ++m_generation;  // drops the notices of this playback still queued
    m_stopTimer.stop();
    NotifyStopSingleShot();
    BaseThread::Destroy();
}

void AudioPatternThread::NotifyStopSingleShot()
{
    if (m_stop.exchange(true)) {
        return;
    }
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_fetcher) {
            m_fetcher->AbortConnection();
        }
    }
    emit SigAudioStop();
    if (m_requester) {
        disconnect(m_requester, nullptr, this, nullptr);
    }
    if (m_requesterWindow) {
        disconnect(m_requesterWindow, nullptr, this, nullptr);
    }
    m_requester = nullptr;
    m_requesterWindow = nullptr;
}

void AudioPatternThread::OnAudioStarted(unsigned generation)
{
    if (generation == m_generation.load() && !m_stop.load()) {
        m_stopTimer.start();
    }
}

void AudioPatternThread::OnFinished(unsigned generation)
{
    if (generation == m_generation.load()) {
        SlotStop();
    }
}

void AudioPatternThread::DrainMixer()
{
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    while (mixer && GoOn() && mixer->GetOwner(MIXER_INPUT_PATTERN) == this &&
           mixer->GetBufferedBytes(MIXER_INPUT_PATTERN) > 0) {
        if (WaitEvent(AudioPatternThreadFile::kDrainPollMs) == WAIT_QUIT) {
            return;
        }
    }
}

void AudioPatternThread::CloseFetcher()
{
    MultipartFetch *fetcher = nullptr;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        fetcher = m_fetcher;
        m_fetcher = nullptr;
    }
    delete fetcher;
}

void AudioPatternThread::Execute()
{
    const unsigned generation = m_generation.load();
    const AudioPatternInfo pattern = m_playing;
    unsigned headerDue = pattern.isDefault ? kDefaultHeaderBytes : kUploadedHeaderBytes;
    const QByteArray path = BuildRequestPath(pattern);
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "strPath:%s", path.constData());
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (!GoOn()) {
            return;
        }
        m_fetcher = new MultipartFetch(m_target.host.constData(), m_target.port, path.constData(), "", "",
                                       m_target.cookie.constData(), m_target.https);
    }
    MultipartFetch *fetcher = m_fetcher;
    if (fetcher->TestConnect() != 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Failed to Connect to Crv!");
        CloseFetcher();
        return;
    }
    MulawPartDecoder decoder(m_outFormat);
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    if (mixer) {
        mixer->SetFocus(this, MIXER_INPUT_PATTERN, m_outFormat, kVolume);
    }
    emit SigAudioStart();
    QMetaObject::invokeMethod(this, [this, generation] { OnAudioStarted(generation); }, Qt::QueuedConnection);

    std::vector<unsigned char> content;
    char type[AudioPatternThreadFile::kTypeBufferSize];
    bool heardSound = false;
    int backoffMs = kFirstBackoffMs;
    while (GoOn()) {
        unsigned length = 0;
        if (fetcher->NextPartInfo(length, type, sizeof(type)) != 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG, "Failed to get NextPartInfo");
            if (heardSound) {
                // The server ends the stream after the sound: play out what is buffered, then
                // end the playback rather than request the pattern again.
                DrainMixer();
                break;
            }
            WaitEvent(static_cast<unsigned long>(backoffMs));
            backoffMs = qMin(backoffMs * 2, kMaxBackoffMs);
            continue;
        }
        if (length > MulawPartDecoder::kMaxPartBytes) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Audio pattern part of %u bytes refused", length);
            fetcher->SetReconnect();
            WaitEvent(static_cast<unsigned long>(backoffMs));
            backoffMs = qMin(backoffMs * 2, kMaxBackoffMs);
            continue;
        }
        if (content.size() < length) {
            content.resize(length);
        }
        if (length == 0 || fetcher->FetchContent(content.data(), length) != 0) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "Error on fetching content in play audio pattern.");
            continue;
        }
        backoffMs = kFirstBackoffMs;
        // A first part shorter than the header: the rest of the header is skipped from the next.
        const unsigned skip = qMin(headerDue, length);
        headerDue -= skip;
        if (skip == length) {
            continue;
        }
        const unsigned char *pcm = nullptr;
        const unsigned bytes = decoder.Decode(content.data() + skip, length - skip, &pcm);
        if (bytes == 0) {
            continue;
        }
        heardSound = true;
        AudioStreamFeed::WriteToMixer(this, this, MIXER_INPUT_PATTERN, pcm, bytes, [this] { return GoOn(); });
    }
    if (mixer) {
        mixer->RemoveFocus(this, MIXER_INPUT_PATTERN);
    }
    CloseFetcher();
}
