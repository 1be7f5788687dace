#pragma once
// The remote management of this client: an administrator's edit of this client in another
// client's connected-clients app reaches it as the push "clientAppEdit" (member "client_name",
// array "layoutConf" of {"monitor", "layoutId", "fullscreen", "alertPanel"}), which renames the
// client and opens live-view windows with the given layouts on the given screens.
//
// A pushed name is taken only when the client name field would take it
// (ClientAppUtils::IsValidName); then it is stored and the login information is sent again so that
// the server records it. A refused name keeps the current one. Each remote change is journalled
// (category "client") and said in one short notice per push; an empty name changes nothing of
// the name.
//
// Live view: the windows of server 0 are listed once; per element in array order, the window on the
// element's screen (a visible one) is used; failing that, at the window limit the first listed window
// not in full screen moves there, else a new window is made (not added to the list). An element
// without a window is skipped, the others still applied.
//
// The decoder-device compatibility mode is not part of this client; IsFirmwareinstalling answers
// false unless set. One instance per process (CreateInstance / FreeInstance), listening to the
// process-wide push notifier from construction on. GUI thread only.

#include <QObject>

#include <functional>

#include <json/value.h>

#include "webapi/WebSocketUtils.h"

class BorvAppWindow;

class RemoteManageCtrler : public QObject
{
    Q_OBJECT
public:
    // Applies one "layoutConf" element to a live-view window.
    using ConfigApplier = std::function<void(BorvAppWindow *window, const Json::Value &element)>;
    // Sends this client's login information again.
    using LoginInfoSender = std::function<void()>;

    static void CreateInstance();
    static void FreeInstance();
    static RemoteManageCtrler *GetInstance();

    bool IsFirmwareinstalling() const { return m_firmwareInstalling; }
    void SetFirmwareInstalling(bool on) { m_firmwareInstalling = on; }

    // For tests: what applies an element (the live view's own by default) and what resends the login
    // information (the login controller's by default). Null restores the default.
    void SetConfigApplier(ConfigApplier applier);
    void SetLoginInfoSender(LoginInfoSender sender);

    // How many elements were applied.
    int LaunchLiveView(const Json::Value &data);

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data);

private:
    RemoteManageCtrler();
    ~RemoteManageCtrler() override;

    // The notice text of the name change; empty when the name stays without a refusal.
    QString TakeName(const Json::Value &data);
    static void ShowNotice(const QString &text);

    ConfigApplier m_applier;
    LoginInfoSender m_loginInfoSender;
    bool m_firmwareInstalling = false;
};
