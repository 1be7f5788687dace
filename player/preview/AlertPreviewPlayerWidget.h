#pragma once
// The alert preview (app 34): the preview window that the live view pops up when a camera, an
// I/O module input, a POS device or a video-analytics task raises an alert. It is a
// PreviewPlayerWidget kept in the alert registry, placed at the alert-window position, titled
// "Alert Preview - <kind>"; a second alert of the same item brings its open preview to the front.
//
// Instance policy: at most the pop-out count (SetPopoutMaxCnt, the live view's "maxPopout",
// clamped to 0..10 when read; 0 until set) are open; at the limit the window manager closes the
// oldest alert preview, then opens the new one (with 0, every new one replaces the open one).
// GUI thread only.

#include "player/preview/PreviewPlayerWidget.h"

class AlertPreviewPlayerWidget : public PreviewPlayerWidget
{
    Q_OBJECT
public:
    AlertPreviewPlayerWidget(int serverId, ScreenBaseIf *screen);

    static int GetMaxInstance();
    static bool CloseLastApp() { return true; }
    // Stored as given; GetMaxInstance clamps.
    static void SetPopoutMaxCnt(int count);

    // Kind 2: a camera of the host.
    static void OpenAlertPreviewerWin(QWidget *parent, int camIdOnHost, const QString &title);
    // Kind 8: a DI port of an I/O module of the host, shown through the port's paired camera.
    static void OpenIOModuleAlertPreviewerWin(QWidget *parent, int camIdOnHost, int ioModuleId, int diPortIdx,
                                              const QString &title);
    // Kind 5: a POS device; serverId is the server of both the device and its camera.
    static void OpenPosAlertPreviewerWin(QWidget *parent, int serverId, int camIdOnHost, int posIdOnHost,
                                         int posIdOnRec, const QString &title);
    // Kind 13: an analytics task record ("camera_id", "id", "name").
    static void OpenVAAlertPreviewerWin(QWidget *parent, const Json::Value &task);
};
