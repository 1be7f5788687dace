#pragma once
// The player of time-lapse recordings (app type 59): the recording player opened as an app of
// its own, so that the window manager counts and pools it apart from the event player. All its
// time-lapse behaviour comes from the rows it plays (record type 3: the header flush of a row
// still recording goes to "BORV.Vantory.TimeLapse.Recording", no validity poll); it overrides
// nothing. OpenPlayerWin plays the selection of a list: without the play right it tells so and
// opens nothing; the playlist items can be removed only when several rows were chosen; the
// views show no time label. GUI thread only.

#include "apps/recording_player/RecordingPlayerWidget.h"

class TimeLapsePlayerWidget : public RecordingPlayerWidget
{
    Q_OBJECT
public:
    static constexpr int kOperPlay = 2;

    TimeLapsePlayerWidget(int serverId, ScreenBaseIf *screen);

    // A new player window on the screen under the pointer, shown; null when the window
    // manager gives none (at its instance limit, for one).
    static TimeLapsePlayerWidget *CreatePlayer(QWidget *parent);
    static TimeLapsePlayerWidget *OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                                const QItemSelectionModel *selection);
    void HideTimeLabel();
};
