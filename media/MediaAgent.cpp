#include "media/MediaAgent.h"

#include <chrono>

#include "core/JournalSender.h"
#include "media/AudioOutBase.h"
#include "media/Clock.h"
#include "media/DecoderAudioBase.h"
#include "media/DemuxBase.h"
#include "media/ModuleFactory.h"
#include "media/VideoOutBase.h"
#include "media/VideoOutQt.h"

MediaAgent::MediaAgent(MEDIA_PLAYER_MODE mode, const sMediaInfo &info)
    : m_path(info.path), m_context(this, mode), m_demuxThread()
{
    connect(this, &MediaAgent::SigStop, this, &MediaAgent::SlotThreadStop, Qt::AutoConnection);
    m_context.SetLvInfo(info.lvInfo);
    m_context.SetRecInfo(info.recInfo);
    m_context.SetHasAudio(info.hasAudio);
    m_context.SetCookie(info.cookie);
    m_context.SetAllowHwAcc(info.allowHwAcc);
    m_context.SetG726LE(info.g726LE);
    m_context.SetVideoType(info.videoType);
    m_context.SetDropFrameSupported(info.dropFrameMode);
    m_context.SetStopWhenEOF(info.stopWhenEOF);
    m_context.SetSupported(true);
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_INFO, "Create Media Player [%p] Type = [%d]",
             static_cast<void *>(this), static_cast<int>(info.videoType));
}

MediaAgent::~MediaAgent()
{
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_INFO, "Destroy Media Player [%p]", static_cast<void *>(this));
    {
        std::lock_guard<std::mutex> locker(m_workerLock);
        if (m_stopWorker.joinable())
            m_stopWorker.join();
    }
    Stop();
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG, "Destroy Media Player [%p] end",
             static_cast<void *>(this));
}

bool MediaAgent::LockUnlessCleaning()
{
    // Only a stop holds the lock for long, and then m_cleaning is set; other holders take it
    // for a few calls.
    for (;;) {
        if (m_lock.try_lock())
            return true;
        if (m_cleaning)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int MediaAgent::CheckStsDone(bool abort)
{
    for (int i = 0; i < kStartChecks; ++i) {
        if (abort)
            m_context.SetAbort(true);
        // The decoders exist once the demuxer has opened: sound playing without a video
        // decoder has no picture to wait for, whichever demuxer found the stream so. A play
        // whose video decoder went away again (a damaged stream) is no play of sound alone.
        const bool soundOnly = !m_context.GetModule(MOD_DECODER_VIDEO) && IsSoundOnlyPlay();
        if (!(m_flags & AGENT_FLAG_CREATING) &&
            (m_context.GetAbort() || m_context.GetClock()->IsVideoDisplayed() ||
             m_context.IsOnlySpeakerAdoStream() || soundOnly)) {
            return AGENT_OK;
        }
        // Once the demux thread and every module thread have ended without a picture, nothing
        // can be shown any more: the play failed, whether or not the stop notice came.
        if (!(m_flags & AGENT_FLAG_CREATING) && m_demuxThread.isFinished() && m_context.GetThreadCnt() <= 0) {
            VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_INFO, "Every media thread ended before a picture");
            m_context.SetAbort(true);
            return AGENT_OK;
        }
        // Data that never gives a picture (parts no decoder can read) cannot start either.
        const qint64 undecoded = m_context.UndecodedForMs();
        if (!(m_flags & AGENT_FLAG_CREATING) && undecoded >= kUndecodableLimitMs) {
            VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_ERROR, "No picture decoded from %lld ms of video",
                     static_cast<long long>(undecoded));
            m_flags |= AGENT_FLAG_UNDECODABLE;
            m_context.SetAbort(true);
            return AGENT_FAILED;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kStartCheckMs));
    }
    m_context.SetAbort(true);
    return AGENT_FAILED;
}

bool MediaAgent::IsSoundOnlyPlay() const
{
    // Whichever demuxer found the streams so, and whether or not the modules are gone again
    // after the end: a sound output and never a video decoder.
    const int flags = m_flags.load();
    return (flags & AGENT_FLAG_HAD_AUDIO_OUT) && !(flags & AGENT_FLAG_HAD_VIDEO_DECODER);
}

bool MediaAgent::HasPlayedToItsEnd() const
{
    const int flags = m_flags.load();
    return (flags & AGENT_FLAG_THREADS_ENDED) && (IsSoundOnlyPlay() || (flags & AGENT_FLAG_VIDEO_SHOWN));
}

int MediaAgent::Play(long long startMs)
{
    if (m_context.GetAbort())
        return AGENT_FAILED;
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG2, "MediaAgent::Play() [%p] begin, strPath = [%s]",
             static_cast<void *>(this), StripUserInfo(m_path).toUtf8().constData());
    int result = AGENT_FAILED;
    bool started = false;
    if (LockUnlessCleaning()) {
        // A stop may have set the abort flag since the test above.
        if (m_status == AGENT_STATUS_NEW && !m_context.GetAbort()) {
            m_status = AGENT_STATUS_STARTING;
            m_startMs = startMs;
            m_context.SetNodify(true);
            m_flags |= AGENT_FLAG_CREATING;
            if (m_demuxThread.PlayMediaURL(m_path, &m_context) != DEMUX_SUCCESS) {
                m_status = AGENT_STATUS_STOPPED;
                m_context.SetNodify(false);
                m_flags &= ~AGENT_FLAG_CREATING;
            } else {
                m_playSuccessful = true;
                started = true;
            }
        }
        m_lock.unlock();
    }
    if (started) {
        if (CheckStsDone(false) != AGENT_OK) {
            VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_ERROR, "Play video failed to check status");
        } else if (HasPlayedToItsEnd()) {
            // A short file, or one at a fast rate, can play through before its start is
            // confirmed: the end of the file stops it, and that is no failed start. The stop
            // that follows the end sets the status.
            result = AGENT_OK;
        } else if (!m_context.GetAbort() && LockUnlessCleaning()) {
            if (m_status == AGENT_STATUS_STARTING) {
                m_status = AGENT_STATUS_PLAYING;
                result = AGENT_OK;
                // A start position the demuxer refused is not a failed play: the stream plays
                // on from where the demuxer stands.
                if (m_flags & AGENT_FLAG_SEEK_REJECTED)
                    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_ERROR, "Seek out of range");
            }
            m_lock.unlock();
        }
    }
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG2, "MediaAgent::Play() [%p] end, Rtn = [%d]",
             static_cast<void *>(this), result);
    return result;
}

int MediaAgent::Stop()
{
    std::lock_guard<std::mutex> serial(m_stopSerial);
    if (CheckStsDone(true) != AGENT_OK) {
        VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_ERROR, "Stop video failed to check status");
        return AGENT_FAILED;
    }
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG2, "MediaAgent::Stop() [%p] begin, this",
             static_cast<void *>(this));
    m_cleaning = true;
    {
        std::lock_guard<std::recursive_mutex> locker(m_lock);
        if (m_status == AGENT_STATUS_PAUSED)
            ResumeLocked();
        if (m_status == AGENT_STATUS_STARTING || m_status == AGENT_STATUS_PLAYING) {
            m_context.SetNodify(false);
            m_status = AGENT_STATUS_STOPPING;
            CleanResource();
        }
        m_status = AGENT_STATUS_STOPPED;
    }
    m_cleaning = false;
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG2, "MediaAgent::Stop() [%p] end, this",
             static_cast<void *>(this));
    return AGENT_OK;
}

void MediaAgent::CleanResource()
{
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG2, "MediaAgent::CleanResource() begin");
    m_demuxThread.Stop();
    // A demux thread stopped before it began never reports its modules; nothing is being
    // made any more, so a Play still waiting sees the abort.
    m_flags &= ~AGENT_FLAG_CREATING;
    if (m_demux)
        ClearModuleLocked(MOD_DEMUX);
    if (m_videoDecoder)
        ClearModuleLocked(MOD_DECODER_VIDEO);
    if (m_audioDecoder)
        ClearModuleLocked(MOD_DECODER_AUDIO);
    if (m_videoOut)
        ClearModuleLocked(MOD_VIDEO_OUT);
    if (m_audioOut)
        ClearModuleLocked(MOD_AUDIO_OUT);
    m_context.Reset();
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG2, "MediaAgent::CleanResource() end");
}

void MediaAgent::ClearModuleLocked(MODULE_ID id)
{
    switch (id) {
        case MOD_DEMUX:
            m_demux = nullptr;
            break;
        case MOD_DECODER_VIDEO:
            m_videoDecoder = nullptr;
            break;
        case MOD_DECODER_AUDIO:
            m_audioDecoder = nullptr;
            break;
        case MOD_VIDEO_OUT:
            m_videoOut = nullptr;
            break;
        case MOD_AUDIO_OUT:
            m_audioOut = nullptr;
            break;
        default:
            break;
    }
}

void MediaAgent::ResumeLocked()
{
    if (m_status != AGENT_STATUS_PAUSED)
        return;
    if (!m_context.IsLiveview())
        m_context.GetClock()->Resume();
    if (m_videoOut)
        m_videoOut->Resume();
    if (m_audioOut)
        m_audioOut->Resume();
    if (m_demux)
        m_demux->Resume();
    m_status = AGENT_STATUS_PLAYING;
}

int MediaAgent::Pause()
{
    if (!LockUnlessCleaning())
        return AGENT_OK;
    if (m_status == AGENT_STATUS_PLAYING) {
        if (m_videoOut)
            m_videoOut->Pause();
        if (m_audioOut)
            m_audioOut->Pause();
        if (m_demux)
            m_demux->Pause();
        if (!m_context.IsLiveview())
            m_context.GetClock()->Pause();
        m_status = AGENT_STATUS_PAUSED;
    }
    m_lock.unlock();
    return AGENT_OK;
}

int MediaAgent::Resume()
{
    if (!LockUnlessCleaning())
        return AGENT_OK;
    ResumeLocked();
    m_lock.unlock();
    return AGENT_OK;
}

int MediaAgent::SetRate(int rate)
{
    if (m_flags & AGENT_FLAG_CREATING)
        return AGENT_FAILED;
    if (!LockUnlessCleaning())
        return AGENT_FAILED;
    m_context.GetClock()->SetRate(rate);
    if (m_demux)
        m_demux->NotifySpeedChanged();
    if (m_videoOut)
        m_videoOut->TrigEvent();
    if (m_audioOut)
        m_audioOut->UpdateFocus();
    m_lock.unlock();
    return AGENT_OK;
}

int MediaAgent::StepNext()
{
    if (m_status != AGENT_STATUS_PAUSED)
        return AGENT_FAILED;
    // The module pointers are read under the lock: a stop may be clearing them.
    if (!LockUnlessCleaning())
        return AGENT_FAILED;
    m_context.GetClock()->StepNext();
    if (m_demux)
        m_demux->StepNext();
    if (m_audioOut)
        m_audioOut->StepNext();
    if (m_videoOut)
        m_videoOut->StepNext();
    m_lock.unlock();
    return AGENT_OK;
}

int MediaAgent::SeekTime(long long ms)
{
    if (!LockUnlessCleaning())
        return AGENT_FAILED;
    const int result = m_demux && m_demux->SetCurTimeMS(ms) == DEMUX_SUCCESS ? AGENT_OK : AGENT_FAILED;
    // A paused video output sleeps until an event once its session's frame is shown; the seek
    // began a new session, whose first frame it must show.
    if (result == AGENT_OK && m_videoOut)
        m_videoOut->TrigEvent();
    m_lock.unlock();
    return result;
}

void MediaAgent::SetReverse(bool reverse)
{
    if (!LockUnlessCleaning())
        return;
    m_context.GetClock()->SetReverse(reverse);
    m_lock.unlock();
}

bool MediaAgent::IsReverse()
{
    return m_context.GetClock()->IsReverse();
}

void MediaAgent::SetMaxRate(bool maxRate)
{
    m_context.GetClock()->SetMaxRate(maxRate);
}

int MediaAgent::SetVolume(int volume)
{
    if (!LockUnlessCleaning())
        return AGENT_NO_AUDIO_OUT;
    int result = AGENT_NO_AUDIO_OUT;
    if (m_audioOut) {
        m_audioOut->SetVolume(volume);
        result = AGENT_OK;
    }
    m_volume = volume;
    m_flags |= AGENT_FLAG_VOLUME_SET;
    m_lock.unlock();
    return result;
}

int MediaAgent::GetVolume()
{
    if (!LockUnlessCleaning())
        return 0;
    const int volume = m_audioOut ? m_audioOut->GetVolume() : 0;
    m_lock.unlock();
    return volume;
}

void MediaAgent::SetFocus(bool focus)
{
    if (!LockUnlessCleaning())
        return;
    if (focus)
        m_flags |= AGENT_FLAG_FOCUS;
    else
        m_flags &= ~AGENT_FLAG_FOCUS;
    if (m_audioDecoder)
        m_audioDecoder->SetFocus(focus);
    m_lock.unlock();
}

void MediaAgent::SetVoWidgetReady(bool ready)
{
    if (ready)
        m_flags |= AGENT_FLAG_WIDGET_READY;
    else
        m_flags &= ~AGENT_FLAG_WIDGET_READY;
}

void MediaAgent::SetAbort()
{
    m_context.SetAbort(true);
}

int MediaAgent::GetStatus() const
{
    return m_status;
}

qint64 MediaAgent::GetPlayTimeMs(long long nowMs) const
{
    return const_cast<GlobalInfoBase &>(m_context).GetClock()->GetPlayTimeMs(nowMs);
}

qint64 MediaAgent::GetLastVideoOutPts()
{
    return m_context.GetClock()->IsVideoDisplayed() ? m_context.GetLastVdoPts() : -1;
}

qint64 MediaAgent::GetTotalTimeMS()
{
    if (!LockUnlessCleaning())
        return 0;
    const qint64 total = m_demux ? m_demux->GetTotalTimeMS() : 0;
    m_lock.unlock();
    return total;
}

qint64 MediaAgent::GetTotalTimeSec()
{
    return GetTotalTimeMS() / 1000;
}

int MediaAgent::GetFrameCnt()
{
    if (!LockUnlessCleaning())
        return 0;
    const int count = m_videoOut ? m_videoOut->GetFrameCnt() : 0;
    m_lock.unlock();
    return count;
}

int MediaAgent::GetBitRate()
{
    if (!LockUnlessCleaning())
        return 0;
    const int rate = m_demux ? m_demux->GetBitRate() : 0;
    m_lock.unlock();
    return rate;
}

bool MediaAgent::IsPlaySuccessful()
{
    return m_playSuccessful;
}

bool MediaAgent::IsSupported()
{
    return m_context.IsSupported();
}

bool MediaAgent::IsOnlySpeakerAdoStream()
{
    return m_context.IsOnlySpeakerAdoStream();
}

bool MediaAgent::IsVideoDisplayed()
{
    return m_context.GetClock()->IsVideoDisplayed();
}

void MediaAgent::UpdateSyncInfo(const SyncInfo &info)
{
    m_context.UpdateSyncInfo(info);
    WakeVideoOut();
}

void MediaAgent::UpdateRecInfo(const RecordingInfo &info)
{
    m_context.SetRecInfo(info);
    WakeVideoOut();
}

void MediaAgent::WakeVideoOut()
{
    // The shared reference (and the recording's start under it) times every frame: a wait
    // computed with the old one is computed again.
    if (!LockUnlessCleaning())
        return;
    if (m_videoOut)
        m_videoOut->TrigEvent();
    m_lock.unlock();
}

void MediaAgent::UpdatePlayMode(MEDIA_PLAYER_MODE mode)
{
    m_context.UpdatePlayMode(mode);
}

bool MediaAgent::UpdateQuery(const QString &query)
{
    if (!LockUnlessCleaning())
        return false;
    bool result = false;
    if (m_demux) {
        m_demux->UpdateQuery(query);
        result = m_demux->GetResult() == 0;
    }
    m_lock.unlock();
    return result;
}

bool MediaAgent::GetSnapshotImage(QImage &)
{
    return false;
}

void MediaAgent::SetCropRect(const QRect &)
{
}

void MediaAgent::SendMaskPic()
{
}

void MediaAgent::SetVdecChnGeometry(int, const QRect &)
{
}

int MediaAgent::GetVdecChnId()
{
    return 0;
}

bool MediaAgent::IsVdecChnDisplayable()
{
    return true;
}

void MediaAgent::ModuleReady(MODULE_ID id)
{
    VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG3, "Current Module Tree ...");
    for (int i = 0; i < MOD_TOTAL; ++i) {
        ModuleBase *module = m_context.GetModule(static_cast<MODULE_ID>(i));
        if (module)
            VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG3, "[%s] - [%s] ...", g_ModuleNames[i],
                     module->GetModuleName().toUtf8().constData());
    }
    if (!LockUnlessCleaning())
        return;
    switch (id) {
        case MOD_DEMUX:
            m_demux = dynamic_cast<DemuxBase *>(m_context.GetModule(MOD_DEMUX));
            if (!m_demux)
                VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_NOTICE, "Demux Module is NULL");
            break;
        case MOD_DECODER_VIDEO:
            m_videoDecoder = m_context.GetModule(MOD_DECODER_VIDEO);
            if (m_videoDecoder)
                m_flags |= AGENT_FLAG_HAD_VIDEO_DECODER;
            break;
        case MOD_DECODER_AUDIO:
            m_audioDecoder = dynamic_cast<DecoderAudioBase *>(m_context.GetModule(MOD_DECODER_AUDIO));
            if ((m_flags & AGENT_FLAG_FOCUS) && m_audioDecoder)
                m_audioDecoder->SetFocus(true);
            break;
        case MOD_VIDEO_OUT:
            m_videoOut = dynamic_cast<VideoOutBase *>(m_context.GetModule(MOD_VIDEO_OUT));
            if (m_videoOut)
                m_videoOut->ThreadStart();
            else
                VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_NOTICE, "Video out Module is NULL");
            break;
        case MOD_AUDIO_OUT:
            m_audioOut = dynamic_cast<AudioOutBase *>(m_context.GetModule(MOD_AUDIO_OUT));
            if (!m_audioOut) {
                VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_NOTICE, "Audio out Module is NULL");
            } else {
                m_flags |= AGENT_FLAG_HAD_AUDIO_OUT;
                if (m_flags & AGENT_FLAG_VOLUME_SET)
                    m_audioOut->SetVolume(m_volume);
                m_audioOut->ThreadStart();
            }
            break;
        default:
            break;
    }
    m_lock.unlock();
}

void MediaAgent::ModuleUnReg(MODULE_ID id, int)
{
    if (id >= 0 && id < MOD_TOTAL)
        VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_DEBUG3, "Detect Module [%s] UnRegister...",
                 g_ModuleNames[id]);
    if (!LockUnlessCleaning())
        return;
    ClearModuleLocked(id);
    m_lock.unlock();
}

void MediaAgent::ThreadChg(int runningThreads)
{
    if (runningThreads <= 0) {
        const bool shown = m_context.GetClock()->IsVideoDisplayed();
        m_flags |= AGENT_FLAG_THREADS_ENDED | (shown ? AGENT_FLAG_VIDEO_SHOWN : 0);
        VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_INFO, "Media Agent SigStop");
        emit SigStop();
    }
}

void MediaAgent::CheckCreateModuleSts(int result)
{
    // A stop racing the start of the play may be cleaning up already: it holds the lock while
    // it waits for the demux thread, which is the thread reporting here. Waiting for the lock
    // would hold both, so the report then only records its result.
    const bool locked = LockUnlessCleaning();
    m_flags &= ~AGENT_FLAG_CREATING;
    if (result == DEMUX_SUCCESS) {
        if (locked && m_demux && m_startMs > 0 && m_demux->SetCurTimeMS(m_startMs) != DEMUX_SUCCESS)
            m_flags |= AGENT_FLAG_SEEK_REJECTED;
    } else {
        VTRY_LOG(LOG_CATEG_DEMUXPERF, LOG_LEVEL_INFO, "Media Agent SigStop");
        m_playSuccessful = false;
        m_context.SetAbort(true);
        emit SigStop();
    }
    if (locked)
        m_lock.unlock();
}

void MediaAgent::SlotDisplayVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (!frame)
        return;
    m_framesOnDisplay.insert(frame);
    if (m_context.GetAbort() || !(m_flags & AGENT_FLAG_WIDGET_READY)) {
        SlotRecycleVideoFrame(frame);
        return;
    }
    emit SigVideoFrameReady(frame);
}

void MediaAgent::SlotRecycleVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (m_context.GetAbort() || m_framesOnDisplay.isEmpty())
        return;
    if (!LockUnlessCleaning())
        return;
    VideoOutQt *out = dynamic_cast<VideoOutQt *>(m_videoOut);
    if (out && m_framesOnDisplay.remove(frame))
        out->PutEmptyVideoFrame(frame);
    m_lock.unlock();
}

void MediaAgent::SlotRawImageSizeChanged()
{
    emit SigRawImageSizeChanged();
}

void MediaAgent::SlotThreadStop()
{
    // The stop waits for module threads; it runs on a worker so that this thread never does.
    std::lock_guard<std::mutex> locker(m_workerLock);
    if (m_stopWorker.joinable())
        return;
    m_stopWorker = std::thread([this] { Stop(); });
}
