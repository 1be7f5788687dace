#pragma once
// The gallery's section of the window frame: a main dialog of two screens with an app window,
// dialog windows with header flags, bottom-bar buttons and status kinds, message boxes of every
// icon and button set, and a picture of the same dialog under the screen mask with boxes at
// two priorities; below it the status line, syncing indicator, sync panel and button bar.

class QWidget;

QWidget *FrameSection(QWidget *parent);
