#pragma once
// The adjuster's play/pause strip under its view: one play and one pause button in the same
// cell (the one that fits the status shown) and the time text beside them. Flag bit 0 shows the
// buttons, bit 1 the time text. The status is the controller's (RP_STATUS); UpdateStatus stores
// it and redraws: the play button in statuses 0, 3, 4 and 5 (enabled in 3 and 4 only), the pause
// button in 1 and 2 (enabled in 2 only). GUI thread only.

#include <QWidget>

class BorvBaseButton;
class BorvElideLabel;

class PlayBackControlPanel : public QWidget
{
    Q_OBJECT
public:
    enum RP_STATUS
    {
        RP_STATUS_NONE = 0,
        RP_STATUS_PREPARING = 1,
        RP_STATUS_PLAYING = 2,
        RP_STATUS_PAUSED = 3,
        RP_STATUS_STOPPED = 4,
        RP_STATUS_TOO_SHORT = 5,
    };
    enum BUTTON_ID
    {
        BUTTON_PLAY = 0,
        BUTTON_PAUSE = 1,
        BUTTON_COUNT = 2,
    };
    enum FLAG
    {
        FLAG_BUTTONS = 0x1,
        FLAG_TIME_TEXT = 0x2,
    };

    PlayBackControlPanel(QWidget *parent, int flags);

    BorvBaseButton *GetButton(BUTTON_ID id) const;
    BorvElideLabel *GetTimeText() const { return m_timeText; }
    int GetStatus() const { return m_status; }
    // Sets the time text (rich text).
    void UpdateProgress(const QString &text);
    void UpdateStatus(RP_STATUS status);
    void UpdateControlStatus();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitLayout();

    int m_flags = 0;
    int m_status = RP_STATUS_NONE;
    BorvBaseButton *m_playBtn = nullptr;
    BorvBaseButton *m_pauseBtn = nullptr;
    BorvElideLabel *m_timeText = nullptr;
    BorvBaseButton *m_buttons[BUTTON_COUNT] = {};
};
