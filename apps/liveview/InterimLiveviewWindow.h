#pragma once
// INTERIM: the Live View app's window until the live view (layouts, layout panel, cells) is
// built. It plays the signed-in host's first camera as the one channel of its layout in a live
// view cell (indicators, status, instant playback), with its title in the cell's info bar: the camera's record comes from "BORV.Vantory.Camera" "GetInfo" and the
// stream from the websocket media path. Until something loads the source list at sign-in, the
// window loads it itself to find the first camera. Replaced by the live view's own window and factory,
// registered for APP_LIVEVIEW in AppRegistrar. GUI thread only.

#include <json/json.h>

#include <memory>

#include "widget/BorvAppWindow.h"

class BorvBaseView;
class CameraStatusInfo;
class Destructible;
struct LayoutChnConf;

class InterimLiveviewWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    InterimLiveviewWindow(int serverId, ScreenBaseIf *screen);
    ~InterimLiveviewWindow() override;

    static int GetMaxInstance();
    static bool CloseLastApp();

    BorvBaseView *GetView() const { return m_view; }
    // The camera played: the first camera of the host that is not deleted; -1 when none.
    static int FirstCameraId();

    void RetranslateUi() override;

signals:
    // The camera's record arrived and its play was started (true), or nothing can be played.
    void SigPlayStarted(bool blStarted);

private:
    void RequestCameraInfo();
    void GetInfoBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // The camera's status, passed to the cell as the live view does.
    void SlotCamStatus(const CameraStatusInfo &status);

    BorvBaseView *m_view = nullptr;
    // The channel the cell shows; the window owns it, as the live view owns its channels.
    std::unique_ptr<LayoutChnConf> m_channel;
    int m_request = 0;
    bool m_sourcesAsked = false;
    QMetaObject::Connection m_sourcesReady;
};
