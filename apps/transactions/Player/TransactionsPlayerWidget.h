#pragma once
// The transaction player (app type 47): the recording player over the transactions chosen in the
// history, each row's text in the view's transaction overlay kept in step with the play position
// (TransTextStepper: all lines at once, or line by line at their times in display mode 2). A
// transaction without a recording plays behind the POS placeholder on a one-second clock of the
// window's own, for its last line's time past its start plus 6 seconds, so that its text still
// runs and the playlist moves on after it; pausing holds the clock, a seek sets it, stopping or
// closing the window stops it. The clock can be driven by hand (SetManualClock, FireClock) for
// tests. A "transactionsLogUpdate" push with "delData" marks those rows deleted (the playing one
// is played again and shows that it was deleted); a row's "More" opens the detail window (one at a
// time), whose Play plays its row here. The overlay shows the server's lines as plain text.
// Created by the window manager through the app's factory. GUI thread only.

#include <QList>
#include <QPair>
#include <QPointer>

#include "apps/recording_player/RecordingPlayerWidget.h"
#include "apps/transactions/Player/TransTextStepper.h"

class QItemSelectionModel;
class QTimer;
class TransDetailWin;
class TransOsdMsgWidget;

class TransactionsPlayerWidget : public RecordingPlayerWidget
{
    Q_OBJECT
public:
    static constexpr int kOperPlay = 2;
    static constexpr int kFakeClockMs = 1000;

    TransactionsPlayerWidget(int serverId, ScreenBaseIf *screen);
    ~TransactionsPlayerWidget() override;

    // Plays the selection's rows in a new player window; without the play right it says so over
    // msgOwner and opens nothing. Null when refused or when no window was made.
    static TransactionsPlayerWidget *OpenPlayerWin(QWidget *parent, QWidget *msgOwner,
                                                   const QItemSelectionModel *selection);
    static TransactionsPlayerWidget *CreatePlayer(QWidget *parent);

    bool CheckPlayValid() override;
    bool StartPlayer() override;
    void StopRec(bool stopPlayers) override;
    void PauseRec() override;
    void ResumeRec() override;
    void SeekRec(int ms) override;
    void PostPlayAllVideo() override;
    void UpdateControlStatus() override;
    VIEW_MODE GetDefaultViewMode() const override;
    bool IsAllViewPlaying() const override;
    bool IsPlayerStopped(int view) const override;
    qint64 GetPlayerElapseTime(int view, qint64 nowMs) const override;
    void UpdateTimeWidget(int ms, bool moveSlider) override;
    void ResetDefault() override;
    BorvListDelegate *CreatePlayListDelegate() override;

    void InitTransMessage();
    void UpdateTransMsg(int elapsed);
    int GetNoVideoTransEventDuration() const { return m_text.NoVideoDuration(); }
    bool IsCurEventHasVideo() const;
    void UpdateFakePlayerTime(int seconds);
    void ResetFakePlayer();
    bool IsFakePlayerPlaying() const { return m_fakePos >= 0; }
    int GetFakePosition() const { return m_fakePos; }
    bool IsFakeClockRunning() const;
    // The clock by hand: no timer runs; FireClock is one of its ticks.
    void SetManualClock(bool manual);
    void FireClock();
    const TransTextStepper &GetTextStepper() const { return m_text; }
    // The (device, transaction) pairs a "transactionsLogUpdate" push's "delData" names; none when
    // it has no "delData" array (elements that are no objects are skipped, missing ids are 0).
    static QList<QPair<int, int>> DeletedKeys(const Json::Value &data);
    TransOsdMsgWidget *GetOverlay() const;
    TransDetailWin *GetDetailWin() const;

public slots:
    void SlotOpenDetail(const QModelIndex &index);
    void SlotTransLogUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &data);

private:
    void StartClock();
    void StopClock();

    int m_fakePos = -1;
    QTimer *m_fakeClock = nullptr;
    bool m_manualClock = false;
    bool m_manualRunning = false;
    QPointer<TransDetailWin> m_detail;
    TransTextStepper m_text;
};
