/*
 * Holds the playback status and turns button clicks, slider moves and timer ticks into calls on
 * the view's player. Methods change m_status first and then mostly call UpdateControlStatus, which
 * carries it to the panel, the progress tracker and the slider. SetPlayDone is the one place that
 * emits SigPlayDone, and its test for the stopped status keeps the signal from repeating. Steps
 * that start something new run StopRec first, because the done check inside it may overwrite the
 * status.
 */
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"

#include <QTimer>

#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackProgressTracker.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "media/MediaUtils.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/slider/BorvProgressSlider.h"

// View, slider and panel may be null and are tested before use. They are plain pointers, so they
// must stay alive as long as the controller may use them.
PlayBackCtrler::PlayBackCtrler(QObject *parent, BorvBaseView *view, RecordingSlider *slider,
                               PlayBackControlPanel *panel)
    : QObject(parent),
      m_view(view),
      m_slider(slider),
      m_panel(panel),
      m_tracker(new PlayBackProgressTracker(this, view, slider, panel)),
      m_checkTimer(new QTimer(this))
{
    m_checkTimer->setInterval(kCheckDoneMs);
    InitSignal();
}

void PlayBackCtrler::InitSignal()
{
    if (m_panel) {
        connect(m_panel->GetButton(PlayBackControlPanel::BUTTON_PLAY), &QPushButton::clicked, this,
                &PlayBackCtrler::SlotPlay);
        connect(m_panel->GetButton(PlayBackControlPanel::BUTTON_PAUSE), &QPushButton::clicked, this,
                &PlayBackCtrler::SlotPause);
    }
    if (m_slider) {
        connect(m_slider->GetSlider(), &QSlider::sliderPressed, this, &PlayBackCtrler::SlotProgSliderPressed);
        connect(m_slider->GetSlider(), &QSlider::sliderReleased, this,
                &PlayBackCtrler::SlotProgSliderReleased);
    }
    connect(m_checkTimer, &QTimer::timeout, this, &PlayBackCtrler::SlotCheckPlayDone);
}

void PlayBackCtrler::UpdateControlStatus()
{
    if (m_panel) {
        m_panel->UpdateStatus(static_cast<PlayBackControlPanel::RP_STATUS>(m_status));
    }
    // Tracking goes on in the playing status alone, so the tracker does not move the slider's
    // handle while the user drags it: the press has already paused playback.
    m_tracker->EnableTrack(m_status == PlayBackControlPanel::RP_STATUS_PLAYING);
    if (m_slider) {
        m_slider->GetSlider()->setEnabled(m_status == PlayBackControlPanel::RP_STATUS_PLAYING ||
                                          m_status == PlayBackControlPanel::RP_STATUS_PAUSED);
    }
}

void PlayBackCtrler::PlayRec()
{
    // A replay comes here from SlotPlay without StopRec, so the earlier booking is given back
    // before a new one is made.
    GpuUtils::Release(this);
    GpuUtils::Occupy(this, m_media, false, 1);
    const bool played = m_view && m_view->PlayVideo(m_media);
    // Set even if the view refused to play. On a replay the status is still stopped, and
    // SetPlayDone would then return without its signal.
    m_status = PlayBackControlPanel::RP_STATUS_PLAYING;
    m_checkTimer->start();
    // Comes before SetPlayDone, so a mask the owner lays on when it gets SigPlayDone is not taken
    // off again.
    emit SigRemoveMask();
    if (!played) {
        SetPlayDone();
    }
    UpdateProgress();
    UpdateControlStatus();
}

void PlayBackCtrler::StopRec()
{
    GpuUtils::Release(this);
    if (m_view) {
        m_view->StopVideo();
    }
    // The status follows from what the player reports after the stop. If it is stopped already, no
    // second SigPlayDone is sent.
    SlotCheckPlayDone();
}

void PlayBackCtrler::SlotPlay()
{
    if (m_status == PlayBackControlPanel::RP_STATUS_PAUSED) {
        if (m_view && m_view->GetPlayer()) {
            m_view->GetPlayer()->Resume();
        }
        m_status = PlayBackControlPanel::RP_STATUS_PLAYING;
        UpdateControlStatus();
        return;
    }
    // Again from the start, not from where the last seek left it.
    m_media.recInfo.seekMs = 0;
    PlayRec();
}

void PlayBackCtrler::SlotPause()
{
    BorvPlayer *player = m_view ? m_view->GetPlayer() : nullptr;
    if (player) {
        player->Pause();
        // Stores the position reached in the media record. The check timer keeps running, so a
        // player that stops during the pause is still noticed.
        m_media.recInfo.seekMs = static_cast<int>(player->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()));
    }
    m_status = PlayBackControlPanel::RP_STATUS_PAUSED;
    UpdateControlStatus();
}

void PlayBackCtrler::SlotProgSliderPressed()
{
    SlotPause();
}

void PlayBackCtrler::SlotProgSliderReleased()
{
    // The press set the status to paused. If it is neither paused nor playing now, playback ended
    // or was replaced while the handle was held, and the seek is dropped.
    if (m_status != PlayBackControlPanel::RP_STATUS_PLAYING &&
        m_status != PlayBackControlPanel::RP_STATUS_PAUSED) {
        return;
    }
    SeekRec(m_slider ? m_slider->GetSlider()->value() : 0);
}

void PlayBackCtrler::SeekRec(int ms)
{
    m_media.recInfo.seekMs = ms;
    BorvPlayer *player = m_view ? m_view->GetPlayer() : nullptr;
    // Seek reports success with a non-zero result; a missing player counts as a failed seek.
    const bool sought = player && player->Seek(ms) != 0;
    m_status = sought ? PlayBackControlPanel::RP_STATUS_PLAYING : PlayBackControlPanel::RP_STATUS_STOPPED;
    UpdateProgress();
    UpdateControlStatus();
}

void PlayBackCtrler::SlotCheckPlayDone()
{
    BorvPlayer *player = m_view ? m_view->GetPlayer() : nullptr;
    // The length is in seconds and the player's time in milliseconds. For a recording from 100 to
    // 160 the length is 60: at 60999 ms the division gives 60 and playback goes on, at 61000 ms it
    // gives 61 and is done.
    const qint64 length = qint64(m_media.recInfo.stopTime) - m_media.recInfo.startTime;
    const bool done = !player || player->IsMediaPlayerStop() ||
                      player->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()) / 1000 > length;
    if (done) {
        SetPlayDone();
    }
    UpdateControlStatus();
}

void PlayBackCtrler::StopHandle()
{
    // Ends the status and the periodic check alone; it does not stop the view, return the decode
    // booking or refresh the panel.
    SetPlayDone();
}

void PlayBackCtrler::SetPlayDone()
{
    if (m_status == PlayBackControlPanel::RP_STATUS_STOPPED) {
        return;
    }
    m_status = PlayBackControlPanel::RP_STATUS_STOPPED;
    m_checkTimer->stop();
    emit SigPlayDone();
}

void PlayBackCtrler::ShowPrepareRecording()
{
    // Must precede the new status, since its done check can set the stopped status and would wipe
    // out the preparing one. The mask follows for the same reason, after the video has been
    // stopped.
    StopRec();
    m_status = PlayBackControlPanel::RP_STATUS_PREPARING;
    if (m_view && m_view->GetPlayer()) {
        m_view->GetPlayer()->ShowMask(MASK_REC_ARCHIVING);
    }
    UpdateControlStatus();
    emit SigRemoveMask();
}

void PlayBackCtrler::ShowIvaRecordLengthHint()
{
    StopRec();
    m_status = PlayBackControlPanel::RP_STATUS_TOO_SHORT;
    if (m_view && m_view->GetPlayer()) {
        m_view->GetPlayer()->ShowMask(MASK_REC_TOO_SHORT);
    }
    UpdateControlStatus();
    // Refreshes the time text and bar, which show no time once the player has stopped.
    UpdateProgress();
    emit SigRemoveMask();
}

void PlayBackCtrler::ShowPlayFailed()
{
    // Nothing played, so no play-again: a SigPlayDone would offer the recording played before.
    m_status = PlayBackControlPanel::RP_STATUS_STOPPED;
    // Stopped by hand, because SetPlayDone, which does this elsewhere, is bypassed.
    m_checkTimer->stop();
    if (m_view && m_view->GetPlayer()) {
        m_view->GetPlayer()->ShowMask(MASK_BLANK);
    }
    UpdateControlStatus();
    UpdateProgress();
    emit SigRemoveMask();
}

void PlayBackCtrler::UpdateMedia(const sMediaInfo &m)
{
    // Runs while m_media still describes the old recording, as the done check measures against its
    // length.
    StopRec();
    m_media = m;
    // The duration must be known before PlayRec, whose progress update clamps the time to it.
    m_tracker->UpdateTime(m.recInfo.stopTime - m.recInfo.startTime);
    PlayRec();
}

sMediaInfo PlayBackCtrler::GetMedia()
{
    BorvPlayer *player = m_view ? m_view->GetPlayer() : nullptr;
    if (player) {
        // Also updates the stored record, not just the returned copy. Without a player the last
        // stored position stands.
        m_media.recInfo.seekMs = static_cast<int>(player->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS()));
    }
    return m_media;
}

void PlayBackCtrler::UpdateProgress()
{
    m_tracker->UpdateProgress();
}
