#pragma once
// Where a widget lives: the client screen that holds it, its area in the pixels of that
// screen's video-output device, and the UI language of the main dialog. Lookups of the base
// window, app window, server id and modal windows live with the window classes. GUI thread only.

#include <QRect>
#include <QString>

class QWidget;
class ScreenBaseIf;

// The screen that holds the widget: the first screen among the widget and its ancestors, or
// the screen of the first base window on the way up. When none is found (logged), the main
// dialog's screen 0 (null without a main dialog).
ScreenBaseIf *FindScreen(QWidget *widget);
// The widget's area, less margin on every side, in the pixels of its screen's video-output
// device (the device's pixel ratio times the client's). Null rectangle without a screen.
QRect MapToVoDev(QWidget *widget, int margin);
// The code of the UI language in force ("enu" before the main dialog has one).
QString GetCurLanguage();
