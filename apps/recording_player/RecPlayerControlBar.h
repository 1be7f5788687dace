#pragma once
// The recording player's bottom panel: previous and next item, frame steps, direction, play and
// pause (frame steps and direction, play and pause share a place, one of each pair shown), the
// volume button with its slider, which slides open while the pointer is over either, the rate
// panel, the time text, download, settings, repeat and playlist. The window wires the buttons to
// its operations; the panel shows what the control rules give (Apply), the repeat mode's
// images and tip, the mute tip and the direction. Its buttons are painted with their skin images
// (BorvStateImagePainter) rather than by a sheet of rules per button.
// Made with its buttons (so that they take their place in the window's focus order), laid out
// by Build. GUI thread only.

#include <QWidget>

class BorvBaseButton;
class BorvElideLabel;
class BorvSlider;
class BorvStateImagePainter;
class QButtonGroup;
class QGridLayout;
class QTimeLine;
class RatePanelWidget;
struct RecControlState;

class RecPlayerControlBar : public QWidget
{
    Q_OBJECT
public:
    explicit RecPlayerControlBar(QWidget *parent);

    // Lays the panel out, its repeat button showing `repeatMode`.
    void Build(int repeatMode);
    void RetranslateUi();
    // Which buttons show and work; the direction buttons show `reverse` (without a signal).
    void Apply(const RecControlState &state, bool reverse);
    void ShowDirection(bool reverse);
    // The repeat button's tip and images: 0 off, 1 all, 2 one.
    void ShowRepeatMode(int mode);
    void ShowMuteTip(bool muted);
    // The slider's value without a signal.
    void SetVolumeQuietly(int volume);

    // The slider slides open while the pointer is over the volume button or the slider, and
    // closed once it is over neither; an animation under way turns back.
    void StartVolumeAnimation();
    void ResizeVolumeSlider(qreal factor);
    // The slider's full width, known once the window first shows.
    void NoteVolumeFullWidth();
    int GetVolumeFullWidth() const { return m_volumeFullWidth; }
    QTimeLine *GetVolumeAnimation() const { return m_volumeAnimation; }

    BorvBaseButton *GetPrevRecBtn() const { return m_prevRecBtn; }
    BorvBaseButton *GetPrevFrameBtn() const { return m_prevFrameBtn; }
    BorvBaseButton *GetReverseBtn() const { return m_reverseBtn; }
    BorvBaseButton *GetPlayBtn() const { return m_playBtn; }
    BorvBaseButton *GetPauseBtn() const { return m_pauseBtn; }
    BorvBaseButton *GetForwardBtn() const { return m_forwardBtn; }
    BorvBaseButton *GetNextFrameBtn() const { return m_nextFrameBtn; }
    BorvBaseButton *GetNextRecBtn() const { return m_nextRecBtn; }
    BorvBaseButton *GetVolumeBtn() const { return m_volumeBtn; }
    BorvSlider *GetVolumeSlider() const { return m_volumeSlider; }
    BorvElideLabel *GetTimeLabel() const { return m_timeLabel; }
    BorvBaseButton *GetDownloadBtn() const { return m_downloadBtn; }
    BorvBaseButton *GetSettingBtn() const { return m_settingBtn; }
    BorvBaseButton *GetRepeatBtn() const { return m_repeatBtn; }
    BorvBaseButton *GetPlaylistBtn() const { return m_playlistBtn; }
    RatePanelWidget *GetRatePanel() const { return m_ratePanel; }

private:
    bool IsAudioUnderMouse() const;

    BorvStateImagePainter *m_controlPainter = nullptr;  // the control buttons
    BorvStateImagePainter *m_statePainter = nullptr;    // the volume and repeat buttons
    QGridLayout *m_grid = nullptr;
    BorvBaseButton *m_prevRecBtn = nullptr;
    BorvBaseButton *m_prevFrameBtn = nullptr;
    BorvBaseButton *m_reverseBtn = nullptr;
    BorvBaseButton *m_playBtn = nullptr;
    BorvBaseButton *m_pauseBtn = nullptr;
    BorvBaseButton *m_forwardBtn = nullptr;
    BorvBaseButton *m_nextFrameBtn = nullptr;
    BorvBaseButton *m_nextRecBtn = nullptr;
    BorvBaseButton *m_volumeBtn = nullptr;
    BorvSlider *m_volumeSlider = nullptr;
    QTimeLine *m_volumeAnimation = nullptr;
    int m_volumeFullWidth = 0;
    BorvElideLabel *m_timeLabel = nullptr;
    BorvBaseButton *m_downloadBtn = nullptr;
    BorvBaseButton *m_settingBtn = nullptr;
    BorvBaseButton *m_repeatBtn = nullptr;
    BorvBaseButton *m_playlistBtn = nullptr;
    RatePanelWidget *m_ratePanel = nullptr;
    QButtonGroup *m_directionGroup = nullptr;
    int m_repeatMode = 0;
};
