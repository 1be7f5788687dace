#pragma once
// The window questions asked all over the client about any widget: in which base window and
// app window it lives, which server that app works on, which modal window is on top of it, and
// showing a window modal over it. The lookups that find nothing log and return null (or 0):
// callers must accept null. GUI thread only.

class BorvAppWindow;
class BorvBaseWindow;
class QWidget;

// The widget itself or its nearest ancestor that is a base window; null (logged) when none.
BorvBaseWindow *GetBaseWindow(const QWidget *widget);
// The app window of that base window; null (logged) without a base window.
BorvAppWindow *GetAppWindow(const QWidget *widget);
// The server id the widget's app window works on; 0 without an app window.
int GetAppCrvId(const QWidget *widget);
// The top of the chain of modal windows shown over the widget's base window; with includeSelf
// the base window itself when nothing is shown over it, else null.
BorvBaseWindow *GetTopModalWindow(QWidget *widget, bool includeSelf);
// Shows window modal over the widget's base window; a null window does nothing.
void OpenModalWin(QWidget *widget, BorvBaseWindow *window);
