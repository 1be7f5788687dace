#pragma once
// The top of the timeline window's left column: the date picker (only the days the calendar
// marks can be chosen), the row of playback buttons, the rate panel and the sync-mode toggle,
// and a live-mode toggle that is never shown.
//
// The buttons follow the status they are shown (ShowStatus): playing shows pause and the two
// directions, else play and the frame steps (enabled while paused); the previous and next
// recording buttons are enabled only while playing out of sync mode. Playing held while the
// server cannot be reached shows what stands still: play (disabled, as nothing can play until
// the server answers) and the frame steps, disabled too. The buttons the stopped
// window does not show (pause, the directions, the ten-second skips) and the live-mode toggle
// are made when first shown or asked for, in their places and with the state they would have
// had. A click on a playback button is SigClicked(which); the panel itself plays nothing.
// GUI thread only.

#include <QWidget>

#include "apps/timeline/TlPlaybackStatus.h"

class BorvDatePicker;
class BorvStateImagePainter;
class BorvToggleButton;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class RatePanelWidget;

class TlPlaybackPanel : public QWidget
{
    Q_OBJECT
public:
    enum PLAYBACK_BTN : int
    {
        BTN_PREV_FRAME = 0,
        BTN_PLAY,
        BTN_NEXT_FRAME,
        BTN_PREV_REC,
        BTN_SEEK_BACKWARD,
        BTN_PAUSE,
        BTN_NEXT_REC,
        BTN_SEEK_FORWARD,
        BTN_REVERSE,
        BTN_FORWARD,
        BTN_COUNT,
    };

    explicit TlPlaybackPanel(QWidget *parent);

    void RetranslateUi(bool sync);
    // As a reset window shows it: the picker at the server's today with no day enabled, the
    // toggles and the rate at their defaults (the sync toggle quietly).
    void Reset(bool sync, bool reverse);
    // held: playing, but standing still until the server can be reached again.
    void ShowStatus(TIMELINE_STATUS status, bool sync, bool held = false);
    // The sync toggle's tip, and the recording steps while playing.
    void ShowSyncMode(bool sync);
    // The checked states of the direction buttons and the live-mode toggle, kept for the ones
    // not made yet; neither reports the change.
    void SetDirectionChecked(bool reverse);
    void SetLiveModeChecked(bool live);
    // The live-mode toggle's tip, by the mode it would switch to.
    void ShowLiveModeTip(bool live);

    BorvDatePicker *GetDatePicker() const { return m_DatePicker; }
    RatePanelWidget *GetRatePanel() const { return m_RatePanel; }
    BorvToggleButton *GetSyncBtn() const { return m_SyncBtn; }
    // Made when first asked for: it is never shown.
    BorvToggleButton *GetLiveModeBtn();
    // Made when first asked for where the status has not shown it yet; null outside the enum.
    QPushButton *GetButton(int which);
    // A made button, else null.
    QPushButton *MadeButton(int which) const;

signals:
    void SigClicked(int which);
    void SigLiveModeToggled(bool live);

private:
    void RetranslateButton(int which);

    BorvDatePicker *m_DatePicker = nullptr;
    QPushButton *m_Buttons[BTN_COUNT] = {};
    QHBoxLayout *m_Row = nullptr;
    BorvStateImagePainter *m_Painter = nullptr;
    QButtonGroup *m_DirectionGroup = nullptr;
    bool m_blReverseChecked = false;
    bool m_blLiveModeChecked = false;
    // What ShowStatus was told last: the buttons made later show it too.
    TIMELINE_STATUS m_ShownStatus = TL_STATUS_STOPPED;
    bool m_blShownHeld = false;
    BorvToggleButton *m_SyncBtn = nullptr;
    BorvToggleButton *m_LiveModeBtn = nullptr;
    RatePanelWidget *m_RatePanel = nullptr;
};
