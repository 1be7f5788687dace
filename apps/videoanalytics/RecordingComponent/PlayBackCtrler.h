#pragma once
// Plays one recording in one view cell for the analytics adjuster, with a progress bar and a
// play/pause panel. Status (PlayBackControlPanel::RP_STATUS, shared with the panel): 0 nothing
// loaded, 1 preparing (the recording is still being completed: the player's archiving mask), 2
// playing, 3 paused, 4 stopped (done or failed), 5 too short (the player's hint mask).
//
// UpdateMedia plays a recording from its seek position; play pauses and resumes; a press on the
// bar pauses and its release seeks there (resuming); play in status 4 starts again from 0. Every
// 500 ms while playing it checks whether the recording is done (the player stopped, or its time in
// whole seconds past the recording's length); done, or a view that refused to play, gives status
// 4 and SigPlayDone once. A failed seek gives status 4 without the signal. The bar takes input
// only in statuses 2 and 3 and follows the player only in status 2. SigRemoveMask asks the owner
// to take off any mask of its own over the view (played, preparing, too short). Stopping what
// plays ends with the done check, so a new recording (UpdateMedia, also after preparing or too
// short) first passes through status 4 with its SigPlayDone, before SigRemoveMask and play.
//
// The decode budget for the recording is booked when it plays and returned when it stops
// (StopRec, also run by UpdateMedia); the destructor returns nothing. GUI thread only.

#include <QObject>

#include "store/sMediaInfo.h"

class BorvBaseView;
class PlayBackControlPanel;
class PlayBackProgressTracker;
class QTimer;
class RecordingSlider;

class PlayBackCtrler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckDoneMs = 500;

    PlayBackCtrler(QObject *parent, BorvBaseView *view, RecordingSlider *slider, PlayBackControlPanel *panel);

    // Stops what plays and plays m from its seek position (milliseconds from its start).
    void UpdateMedia(const sMediaInfo &m);
    // The media with its seek position at the player's current time.
    sMediaInfo GetMedia();
    void PlayRec();
    void StopRec();
    void SeekRec(int ms);
    void ShowPrepareRecording();
    void ShowIvaRecordLengthHint();
    // Preparing failed (its reason is the caller's to say): status 4 without SigPlayDone, the
    // archiving words off the view.
    void ShowPlayFailed();
    void StopHandle();
    void UpdateProgress();
    void UpdateControlStatus();

    int GetStatus() const { return m_status; }
    PlayBackProgressTracker *GetTracker() const { return m_tracker; }
    QTimer *GetCheckTimer() const { return m_checkTimer; }

signals:
    void SigRemoveMask();
    void SigPlayDone();

public slots:
    void SlotPlay();
    void SlotPause();
    void SlotProgSliderPressed();
    void SlotProgSliderReleased();
    void SlotCheckPlayDone();

private:
    void InitSignal();
    // Status 4, the check stopped and SigPlayDone, unless stopped already.
    void SetPlayDone();

    BorvBaseView *m_view = nullptr;
    RecordingSlider *m_slider = nullptr;
    PlayBackControlPanel *m_panel = nullptr;
    int m_status = 0;
    PlayBackProgressTracker *m_tracker = nullptr;
    QTimer *m_checkTimer = nullptr;
    sMediaInfo m_media;
};
