#pragma once
// INTERIM: the recording player app's window (app 20) until the recording player is built. It
// holds one playback cell (view type 26) and, when first shown, plays the first row of the
// playlist that RecordingPlayerWidget::OpenPlayerWin gave it (the child model named
// "RecordingPlaylist"), so that instant playback from a live-view cell runs end to end. Replaced
// by the recording player's own window and factory, registered for APP_RECORDING_PLAYER in
// AppRegistrar. GUI thread only.

#include "widget/BorvAppWindow.h"

class BorvPlaybackView;

class InterimRecordingPlayerWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    InterimRecordingPlayerWindow(int serverId, ScreenBaseIf *screen);

    static int GetMaxInstance();
    static bool CloseLastApp();

    BorvPlaybackView *GetView() const { return m_view; }

signals:
    // The first row's play was started (true), or there was nothing to play.
    void SigPlayStarted(bool blStarted);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PlayFirstRow();

    BorvPlaybackView *m_view = nullptr;
    bool m_played = false;
};
