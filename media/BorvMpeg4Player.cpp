/*
 * Passes the calls of the abstract player on to one media agent, created in the constructor and
 * deleted in the destructor, and turns the agent's codes into booleans. Status and position are
 * not stored here but read from the agent on demand, so the pause toggle and the frame steps act
 * on what the agent reports at that moment. Frame steps need a paused agent; a step against the
 * current play direction seeks first and then takes the same single step as one along it.
 */
#include "media/BorvMpeg4Player.h"

#include "media/MediaAgent.h"

BorvMpeg4Player::BorvMpeg4Player(MEDIA_PLAYER_MODE mode, const sMediaInfo &info)
    : m_agent(new MediaAgent(mode, info))
{
}

BorvMpeg4Player::~BorvMpeg4Player()
{
    delete m_agent;
}

bool BorvMpeg4Player::Free()
{
    return true;
}

int BorvMpeg4Player::GetBitRate()
{
    return m_agent->GetBitRate();
}

bool BorvMpeg4Player::Play(int startMs)
{
    return m_agent->Play(static_cast<long long>(startMs)) == AGENT_OK;
}

bool BorvMpeg4Player::Stop()
{
    // The agent's answer is not looked at, so callers get true in every case.
    m_agent->Stop();
    return true;
}

bool BorvMpeg4Player::PauseResume()
{
    // The status is read once, so one call cannot both pause and resume. In any other status
    // nothing happens and the result is still true.
    const int status = m_agent->GetStatus();
    if (status == AGENT_STATUS_PLAYING)
        m_agent->Pause();
    else if (status == AGENT_STATUS_PAUSED)
        m_agent->Resume();
    return true;
}

bool BorvMpeg4Player::Step()
{
    m_agent->StepNext();
    // An agent found stopped after the step has no frame to show: it is stopped through Stop() and
    // the caller gets false.
    if (m_agent->GetStatus() == AGENT_STATUS_STOPPED) {
        Stop();
        return false;
    }
    return true;
}

bool BorvMpeg4Player::PreviousFrame(long long now)
{
    if (m_agent->GetStatus() != AGENT_STATUS_PAUSED)
        return false;
    if (!m_agent->IsReverse()) {
        const qint64 t = m_agent->GetPlayTimeMs(now);
        if (t <= 0)
            return false;
        // The seek goes one second back, and a target under one second becomes the start: 2500
        // gives 1500, but 1800 gives 800 and so 0.
        qint64 target = t - 1000;
        if (target < 1000)
            target = 0;
        if (m_agent->SeekTime(target) != AGENT_OK)
            return false;
    }
    return Step();
}

bool BorvMpeg4Player::NextFrame(long long now)
{
    if (m_agent->GetStatus() != AGENT_STATUS_PAUSED)
        return false;
    if (m_agent->IsReverse()) {
        const qint64 t = m_agent->GetPlayTimeMs(now);
        if (t <= 0)
            return false;
        // In reverse play the next frame lies against the play direction, hence the seek one
        // second ahead before the step.
        if (m_agent->SeekTime(t + 1000) != AGENT_OK)
            return false;
    }
    return Step();
}

bool BorvMpeg4Player::SeekTime(int ms)
{
    m_agent->SeekTime(static_cast<long long>(ms));
    return true;
}

bool BorvMpeg4Player::IsPlaying()
{
    return m_agent->GetStatus() == AGENT_STATUS_PLAYING;
}

bool BorvMpeg4Player::IsStop() const
{
    // A player not yet started counts as stopped too, which makes the time getters below return 0
    // for it.
    const int status = m_agent->GetStatus();
    return status == AGENT_STATUS_NEW || status == AGENT_STATUS_STOPPING || status == AGENT_STATUS_STOPPED;
}

void BorvMpeg4Player::SetFocus(bool focus)
{
    m_agent->SetFocus(focus);
}

bool BorvMpeg4Player::SetVolume(int volume)
{
    return m_agent->SetVolume(volume) == AGENT_OK;
}

int BorvMpeg4Player::GetVolume()
{
    return m_agent->GetVolume();
}

bool BorvMpeg4Player::SetRate(int step)
{
    // Step 0 is outside what the players pass; it leaves the rate alone and reports failure.
    if (step == 0)
        return false;
    // The agent takes thousandths of normal speed: step 4 gives 4000, step -4 gives 250 and step
    // -8 gives 125.
    const int rate = step > 0 ? step * 1000 : 1000 / (-step);
    return m_agent->SetRate(rate) == AGENT_OK;
}

void BorvMpeg4Player::UpdateSyncInfo(const SyncInfo &info)
{
    m_agent->UpdateSyncInfo(info);
}

long long BorvMpeg4Player::GetPlayerCurrentTime(long long now) const
{
    if (IsStop())
        return 0;
    return m_agent->GetPlayTimeMs(now);
}

bool BorvMpeg4Player::IsPlaySuccessful()
{
    return m_agent->IsPlaySuccessful();
}

qint64 BorvMpeg4Player::GetLastVideoOutPts()
{
    if (IsStop())
        return 0;
    return m_agent->GetLastVideoOutPts();
}

int BorvMpeg4Player::GetPlayerStatus() const
{
    return m_agent->GetStatus();
}

int BorvMpeg4Player::GetFrameCnt()
{
    return m_agent->GetFrameCnt();
}

bool BorvMpeg4Player::IsSupported()
{
    return m_agent->IsSupported();
}

bool BorvMpeg4Player::IsVideoDisplayed()
{
    return m_agent->IsVideoDisplayed();
}

bool BorvMpeg4Player::IsUndecodable()
{
    return m_agent->IsUndecodable();
}

void BorvMpeg4Player::SetMaxRate(bool maxRate)
{
    m_agent->SetMaxRate(maxRate);
}

void BorvMpeg4Player::SetReverse(bool reverse)
{
    m_agent->SetReverse(reverse);
}

bool BorvMpeg4Player::GetSnapshotImage(QImage &image)
{
    return m_agent->GetSnapshotImage(image);
}

void BorvMpeg4Player::SetCropRect(const QRect &rect)
{
    m_agent->SetCropRect(rect);
}

void BorvMpeg4Player::SendMaskPic()
{
    m_agent->SendMaskPic();
}

void BorvMpeg4Player::SetVdecChnGeometry(int id, const QRect &rect)
{
    m_agent->SetVdecChnGeometry(id, rect);
}

void BorvMpeg4Player::SetVdecChnVisible(bool)
{
}

bool BorvMpeg4Player::IsVdecChnDisplayable()
{
    return m_agent->IsVdecChnDisplayable();
}
