#pragma once
// STAND-IN: the opening of the recording player window, as far as the recording helpers call it.
// Replaced by the recording player app (its RecordingPlayerWidget), which keeps this signature and
// the item roles it writes (294 viewed, 299 playing, 300 flushing). Until then it checks the play
// privilege like the player does and opens the recording player's app window (the placeholder the
// app registry gives it) carrying a copy of the chosen rows as its playlist, a child model named
// "RecordingPlaylist".

#include <QString>

class BorvAppWindow;
class QItemSelectionModel;
class QWidget;

class RecordingPlayerWidget
{
public:
    // Refuses (message over widget, null) without the play privilege: operation 32 when the first
    // row belongs to an archiving task, else 2. Otherwise opens the player window on the selected
    // rows (all rows when none is selected) and returns it, or null when the window manager
    // refused a window.
    static BorvAppWindow *OpenPlayerWin(QWidget *appWindow, QWidget *widget, const QItemSelectionModel *selection,
                                        bool showPlaylist, bool bookmarkButton, const QString &title);
};
