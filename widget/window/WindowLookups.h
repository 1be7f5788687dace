#pragma once
// Where a widget lives, the questions asked all over the client about any widget: in which base
// window and app window it lives, which server that app works on, which modal window is on top
// of it (and showing a window modal over it), the client screen that holds it, its area in the
// pixels of that screen's video-output device, and the UI language of the main dialog. The
// lookups that find nothing log and return null (or 0): callers must accept null. GUI thread
// only.

#include <QRect>
#include <QString>

class BorvAppWindow;
class BorvBaseWindow;
class QWidget;
class ScreenBaseIf;

// The widget itself or its nearest ancestor that is a base window; null (logged) when none.
BorvBaseWindow *GetBaseWindow(const QWidget *widget);
// The app window of that base window; null (logged) without a base window.
BorvAppWindow *GetAppWindow(const QWidget *widget);
// The server id the widget's app window works on; 0 without an app window.
int GetAppCrvId(const QWidget *widget);
// The signed-in server is a central-management host and the widget belongs to an app of the
// host itself (server id 0).
bool IsCmsHostApp(const QWidget *widget);
// The top of the chain of modal windows shown over the widget's base window; with includeSelf
// the base window itself when nothing is shown over it, else null.
BorvBaseWindow *GetTopModalWindow(QWidget *widget, bool includeSelf);
// Shows window modal over the widget's base window; a null window does nothing.
void OpenModalWin(QWidget *widget, BorvBaseWindow *window);

// The screen that holds the widget: the first screen among the widget and its ancestors, or
// the screen of the first base window on the way up. When none is found (logged), the main
// dialog's screen 0 (null without a main dialog).
ScreenBaseIf *FindScreen(QWidget *widget);
// The widget's area, less margin on every side, in the pixels of its screen's video-output
// device (the device's pixel ratio times the client's). Null rectangle without a screen.
QRect MapToVoDev(QWidget *widget, int margin);
// The code of the UI language in force ("enu" before the main dialog has one).
QString GetCurLanguage();
